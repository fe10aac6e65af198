#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

// Network access for the QML engine with fetched images kept on disk, so favicons are not fetched
// again on every start.
class CachedNetworkAccessManagerFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 defaultMaximumCacheSize = qint64{20} * 1024 * 1024;

    // The cache folder is the per-user cache location + "/images" unless given.
    explicit CachedNetworkAccessManagerFactory(QString cacheDirectory = defaultCacheDirectory(),
                                               qint64 maximumCacheSize = defaultMaximumCacheSize);

    // Called from the engine's loader threads as well, so it only reads the members.
    QNetworkAccessManager* create(QObject* parent) override;

    [[nodiscard]] static QString defaultCacheDirectory();

private:
    const QString _cacheDirectory;
    const qint64 _maximumCacheSize;
};
