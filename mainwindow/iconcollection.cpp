#include "mainwindow/iconcollection.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace {

QHash<QString, QIcon> *decodedIcons = nullptr;

// Pixmaps must not outlive the application object.
void dropDecodedIcons()
{
    delete decodedIcons;
    decodedIcons = nullptr;
}

} // namespace

void initIconCollection()
{
    Q_INIT_RESOURCE(resources);
}

QIcon collectionIcon(const QString &name)
{
    QString key = name;
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, key.startsWith(QLatin1String(":/")) ? 2 : 1);
    if (!decodedIcons) {
        decodedIcons = new QHash<QString, QIcon>;
        qAddPostRoutine(dropDecodedIcons);
    }
    auto icon = decodedIcons->find(key);
    if (icon == decodedIcons->end()) {
        // By its file name, whose suffix spares QIcon a look into the file for its type.
        const QString file = QStringLiteral(":/png/") + key + QStringLiteral(".png");
        icon = decodedIcons->insert(key, QIcon(QFile::exists(file) ? file : QStringLiteral(":/") + key));
    }
    return *icon;
}
