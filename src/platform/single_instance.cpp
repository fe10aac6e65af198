#include "platform/single_instance.h"

#include "services/log_categories.h"

#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace {
// What the running instance answers once it has taken the arguments.
constexpr char acknowledgement = '1';
// How long one start waits for another that is checking at the same moment.
constexpr int lockTimeoutMs = 3000;
} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent)
    , _serverName(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/tamsel-instance");
    return QDir::tempPath() + QStringLiteral("/tamsel-instance-%1").arg(::getuid());
}

bool SingleInstance::becomeInstance(const QStringList& arguments) {
    // Two starts at the same moment take turns, or both would find no instance and the second
    // would remove the first one's socket.
    QLockFile lock(_serverName + QStringLiteral(".lock"));
    if (!lock.tryLock(lockTimeoutMs))
        qCDebug(lcApp).noquote() << "Could not lock the instance check; checking anyway";
    if (_handOver(arguments))
        return false;
    if (!_listen())
        qCDebug(lcApp).noquote() << "Could not listen for later starts: a second start will not "
                                    "find this one";
    return true;
}

bool SingleInstance::_handOver(const QStringList& arguments) const {
    QLocalSocket socket;
    socket.connectToServer(_serverName);
    if (!socket.waitForConnected(handOverTimeoutMs))
        return false;
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << arguments;
    socket.write(message);
    if (!socket.waitForBytesWritten(handOverTimeoutMs))
        return false;
    // An instance that took the connection exists even when it is too busy to answer in time;
    // starting a second one beside it is what must not happen.
    if (!socket.waitForReadyRead(handOverTimeoutMs))
        qCDebug(lcApp).noquote() << "The running instance did not answer in time";
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::_listen() {
    _server = std::make_unique<QLocalServer>();
    _server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_server.get(), &QLocalServer::newConnection, this, &SingleInstance::_onConnection);
    if (_server->listen(_serverName))
        return true;
    // Nobody answered on it, so the socket is one a crashed instance left behind.
    QLocalServer::removeServer(_serverName);
    if (_server->listen(_serverName))
        return true;
    _server.reset();
    return false;
}

void SingleInstance::release() {
    if (!_server)
        return;
    _server->close();
    _server.reset();
}

bool SingleInstance::isListening() const {
    return _server && _server->isListening();
}

void SingleInstance::_onConnection() {
    while (QLocalSocket* socket = _server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { _read(socket); });
        _read(socket);
    }
}

void SingleInstance::_read(QLocalSocket* socket) {
    QDataStream stream(socket);
    stream.startTransaction();
    QStringList arguments;
    stream >> arguments;
    // The message may arrive in pieces; wait for the rest.
    if (!stream.commitTransaction())
        return;
    socket->write(&acknowledgement, 1);
    socket->flush();
    emit activated(arguments);
}
