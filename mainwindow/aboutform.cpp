/*
 * An about dialog whose close button closes it, whose title and version labels are filled through
 * setters, and whose one link label shows the site address as both text and target. Activating the
 * link reaches linkActivated, which hands the address to the desktop's default handler.
 */
#include "mainwindow/aboutform.h"

#include "ui_aboutform.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
const char *const qtSite = "https://www.qt.io";
}

AboutForm::AboutForm(QWidget *parent) : QDialog(parent), ui(new Ui_AboutForm)
{
    ui->setupUi(this);
    connect(ui->pbClose, SIGNAL(clicked()), this, SLOT(close()));
    connect(ui->lbLinkQt, SIGNAL(linkActivated(QString)), this, SLOT(linkActivated(QString)));

    const QString site = QString::fromLatin1(qtSite);
    ui->lbLinkQt->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(site, site));
    ui->lbLinkQt->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The label would open the link itself and then stay silent; the slot is the one path.
    ui->lbLinkQt->setOpenExternalLinks(false);
    ui->pbClose->setText(QStringLiteral("Chiudi"));
}

AboutForm::~AboutForm()
{
    delete ui;
}

void AboutForm::setTitle(QString title)
{
    ui->lbTitol->setText(title);
}

void AboutForm::setVersion(QString version)
{
    ui->lbVersion->setText(version);
}

// The label passes its href unchanged, so this opens exactly the address built in the constructor.
void AboutForm::linkActivated(QString link)
{
    QDesktopServices::openUrl(QUrl(link));
}
