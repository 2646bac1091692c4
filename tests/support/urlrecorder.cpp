/*
 * Registers itself as the desktop handler of a fixed list of URL schemes while it lives, keeping
 * each URL passed to openUrl instead of opening it.
 */
#include "urlrecorder.h"

#include <QDesktopServices>

namespace {
const char *const schemes[] = {"file", "mailto", "http", "https", "ftp", "javascript", "data", "about"};
}

UrlRecorder::UrlRecorder(QObject *parent) : QObject(parent)
{
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "openUrl");
}

UrlRecorder::~UrlRecorder()
{
    // Unset on destruction, so later URLs of these schemes reach the desktop again.
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void UrlRecorder::openUrl(const QUrl &url)
{
    urls << url;
}
