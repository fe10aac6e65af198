#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running Tamsel per user: a later start hands its arguments to the running instance through
// a local socket in the user's runtime folder and ends, so two processes never write one store.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later start waits for the running instance to take its arguments.
    static constexpr int handOverTimeoutMs = 1000;

    // serverName is the socket's path; tests give one of their own.
    explicit SingleInstance(QString serverName = defaultServerName(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // In the runtime folder (per user), or the temporary folder with the user's id in the name.
    [[nodiscard]] static QString defaultServerName();

    // Hands the arguments to a running instance and answers false, or, when none answers (none
    // runs, or one crashed and left its socket behind), starts answering later starts itself and
    // answers true.
    [[nodiscard]] bool becomeInstance(const QStringList& arguments);
    // Stops answering, so an instance started from now on is the one; used before a restart.
    void release();
    [[nodiscard]] bool isListening() const;
    [[nodiscard]] const QString& serverName() const { return _serverName; }

signals:
    // A later start handed over its arguments (without the program's name).
    void activated(const QStringList& arguments);

private:
    [[nodiscard]] bool _handOver(const QStringList& arguments) const;
    bool _listen();
    void _onConnection();
    void _read(QLocalSocket* socket);

    QString _serverName;
    std::unique_ptr<QLocalServer> _server;
};
