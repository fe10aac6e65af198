/*
 * Produces the network managers the QML engine asks for. Each manager gets its own
 * QNetworkDiskCache, pointed at one folder and one size cap that are both fixed when the factory
 * is built.
 */
#include "ui/cached_network_access_manager_factory.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

#include <utility>

CachedNetworkAccessManagerFactory::CachedNetworkAccessManagerFactory(QString cacheDirectory,
                                                                     qint64 maximumCacheSize)
    : _cacheDirectory(std::move(cacheDirectory))
    , _maximumCacheSize(maximumCacheSize) {}

QNetworkAccessManager* CachedNetworkAccessManagerFactory::create(QObject* parent) {
    auto* manager = new QNetworkAccessManager(parent);
    // The cache is the manager's child, so it is deleted with the manager, and the manager itself
    // belongs to the parent the engine passes.
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(_cacheDirectory);
    cache->setMaximumCacheSize(_maximumCacheSize);
    manager->setCache(cache);
    return manager;
}

QString CachedNetworkAccessManagerFactory::defaultCacheDirectory() {
    // Fetched images get their own subfolder of the per-user cache location.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/images");
}
