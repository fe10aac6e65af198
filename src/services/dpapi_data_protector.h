#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN

#include "services/data_protector.h"

// Windows: the Data Protection API in the current user's scope; the key is Windows' own.
class DpapiDataProtector : public DataProtector {
public:
    QByteArray protect(const QByteArray& plain) override;
    QByteArray unprotect(const QByteArray& sealed) override;
};

#endif
