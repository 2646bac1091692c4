/*
 * Shows one stored field of a record read-only, choosing widgets and buttons by the field's type.
 * The owner sets the record's context (Id, table, title, linked record, documents folder), then
 * calls setLabel() and display(). The buttons then either open a stored file or web address here,
 * or emit a signal that asks the window to move. reset() puts a row back to its built state so it
 * can be reused for another record.
 */
#include "records/outputdataform.h"

#include "datastore/storedvalues.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/lineinput.h"
#include "records/storedpath.h"
#include "ui_outputdataform.h"

#include <QDesktopServices>
#include <QPixmap>
#include <QUrl>

outputDataForm::outputDataForm(QWidget *parent) : QWidget(parent), ui(new Ui_outputDataForm)
{
    ui->setupUi(this);
    // Names and values come from the database file: never let them be read as markup.
    ui->lbTitle->setTextFormat(Qt::PlainText);
    // Saved before anything alters them: showCheck(), showUrl() and showImage() change these
    // properties, and reset() restores them from here.
    formState = {ui->cbData->focusPolicy(), ui->lbUrl->textFormat(), ui->lbUrl->textInteractionFlags(),
                 ui->lbImage->minimumSize(), ui->lbImage->maximumSize()};
    // A view builds rows for every table made current: their icons are decoded once.
    const QIcon go = collectionIcon(QStringLiteral(":/viewAreaIcon"));
    for (QPushButton *button : {ui->pbXView, ui->pbSubTable, ui->pbLink})
        button->setIcon(go);
    ui->pbMail->setIcon(collectionIcon(QStringLiteral(":/addIcon")));
    ui->pbViewPdf->setIcon(collectionIcon(QStringLiteral(":/pdfIcon")));
    ui->pbViewImage->setIcon(collectionIcon(QStringLiteral(":/imageIcon")));

    // Every value widget starts hidden; display() shows only what the type needs.
    hideValueWidgets();

    connect(ui->pbViewImage, &QPushButton::clicked, this, &outputDataForm::viewImageBox);
    connect(ui->pbViewPdf, &QPushButton::clicked, this, &outputDataForm::viewPdf);
    connect(ui->pbXView, &QPushButton::clicked, this, &outputDataForm::goToX);
    connect(ui->pbMail, &QPushButton::clicked, this, &outputDataForm::sendMail);
    connect(ui->pbSubTable, &QPushButton::clicked, this, &outputDataForm::callSubTable);
    connect(ui->pbLink, &QPushButton::clicked, this, &outputDataForm::callLink);
    connect(ui->lbUrl, &QLabel::linkActivated, this, &outputDataForm::linkActivated);

    // The button texts are set in code, so reset() must set them again after retranslateUi() puts
    // back the form's own texts.
    setButtonTexts();
}

outputDataForm::~outputDataForm()
{
    delete ui;
}

void outputDataForm::hideValueWidgets()
{
    ui->pbMail->hide();
    ui->pbSubTable->hide();
    ui->pbXView->hide();
    ui->pbLink->hide();
    ui->pbViewPdf->hide();
    ui->leData->hide();
    ui->cbData->hide();
    ui->lbUrl->hide();
    ui->imageFrame->hide();
}

void outputDataForm::setButtonTexts()
{
    ui->pbViewImage->setText(QString());
    ui->pbViewImage->setToolTip(QStringLiteral("Visualizza Immagine"));
    ui->pbViewPdf->setText(QStringLiteral("Visualizza"));
    ui->pbViewPdf->setToolTip(QStringLiteral("Visualizza Pdf"));
    ui->pbXView->setText(QStringLiteral("VAI"));
    ui->pbXView->setToolTip(QStringLiteral("Vai al Record"));
    ui->pbLink->setText(QStringLiteral("Trova"));
    ui->pbLink->setToolTip(QStringLiteral("Trova Records"));
    ui->pbSubTable->setText(QStringLiteral("Apri"));
    ui->pbSubTable->setToolTip(QStringLiteral("Apri la tabella"));
}

void outputDataForm::reset()
{
    imageFile.clear();
    pdfFile.clear();
    linkedTable.clear();
    linkTarget.clear();
    table.clear();
    recordTitle.clear();
    dbFolder.clear();
    linkedId = 0;
    recordId = 0;

    // The form's own texts (which also takes the thumbnail off its label), then ours.
    ui->retranslateUi(this);
    setButtonTexts();
    hideValueWidgets();
    ui->lbTitle->show();
    ui->leData->clear();
    ui->leData->setToolTip(QString());
    ui->cbData->setChecked(false);
    // Undoes showCheck(), which makes the box ignore the mouse.
    ui->cbData->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    ui->cbData->setFocusPolicy(formState.checkFocus);
    ui->lbUrl->setTextFormat(formState.urlFormat);
    ui->lbUrl->setTextInteractionFlags(formState.urlFlags);
    ui->lbImage->setMinimumSize(formState.imageMinimum);
    ui->lbImage->setMaximumSize(formState.imageMaximum);
    ui->lbImage->setToolTip(QString());
}

void outputDataForm::setRecordId(int id)
{
    recordId = id;
}

void outputDataForm::setTable(const QString &tableName)
{
    table = tableName;
}

void outputDataForm::setRecordTitle(const QString &title)
{
    recordTitle = title;
}

void outputDataForm::setLinkedRecord(const QString &tableName, int id)
{
    linkedTable = tableName;
    linkedId = id;
}

void outputDataForm::setGoToVisible(bool visible)
{
    ui->pbXView->setVisible(visible);
}

void outputDataForm::setDbFolder(const QString &folder)
{
    dbFolder = folder;
}

void outputDataForm::setLabel(bool show, const QString &name)
{
    if (!show) {
        ui->lbTitle->hide();
        return;
    }
    ui->lbTitle->setText(codec.labelOf(name));
    ui->lbTitle->show();
}

void outputDataForm::showCheck(bool show, bool checked, const QString &text)
{
    if (!show) {
        ui->cbData->hide();
        return;
    }
    // The box only shows the value: it takes neither clicks nor focus, so the user cannot tick it.
    ui->cbData->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->cbData->setFocusPolicy(Qt::NoFocus);
    ui->cbData->setChecked(checked);
    ui->cbData->setText(text);
    ui->cbData->show();
}

void outputDataForm::showUrl(bool show, const QString &url)
{
    if (!show) {
        ui->lbUrl->hide();
        return;
    }
    // Escaped in both places: the label shows the stored text as it is, and the link it
    // hands back is that same text.
    const QString escaped = url.toHtmlEscaped();
    // Rich text is set on each call because reset() brings back the form's own format.
    ui->lbUrl->setTextFormat(Qt::RichText);
    ui->lbUrl->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(escaped, escaped));
    ui->lbUrl->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                       | Qt::LinksAccessibleByKeyboard);
    ui->lbUrl->show();
}

void outputDataForm::showImage(bool show, const QString &file)
{
    if (!show) {
        ui->imageFrame->hide();
        return;
    }
    // The thumbnail fits 60×100 if it is upright or square, otherwise 120×100, keeping its ratio.
    // A 400×300 image becomes 120×90; a 300×600 image becomes 50×100.
    ui->lbImage->setMinimumSize(60, 100);
    ui->lbImage->setMaximumSize(120, 100);
    QPixmap thumbnail;
    const QString path = StoredPath::readableFile(dbFolder, file);
    // With no readable path, or a file that does not load, the pixmap stays null and clears any
    // earlier picture. The tool tip still gives the stored name.
    if (!path.isEmpty() && thumbnail.load(path)) {
        const QSize bounds = thumbnail.width() <= thumbnail.height() ? QSize(60, 100) : QSize(120, 100);
        thumbnail = thumbnail.scaled(bounds, Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    ui->lbImage->setPixmap(thumbnail);
    ui->lbImage->setToolTip(file);
    ui->imageFrame->show();
}

void outputDataForm::display(FieldType type, const QVariant &value)
{
    const QString text = value.toString();
    // The text after the last '/', so "docs/a.pdf" gives "a.pdf". With no '/', lastIndexOf gives
    // -1 and mid(0) keeps the whole text.
    const QString fileName = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    bool showsText = true;
    QString shown = text;

    switch (type) {
    case FieldType::Bool:
        showCheck(true, StoredValues::shownAsTrue(value), QString());
        showsText = false;
        break;
    case FieldType::Money:
        shown = StoredValues::shownMoney(text);
        break;
    case FieldType::Image:
        shown = fileName;
        imageFile = text;
        showImage(true, text);
        break;
    case FieldType::Pdf:
        shown = fileName;
        pdfFile = text;
        ui->pbViewPdf->show();
        break;
    case FieldType::Mail:
        ui->pbMail->show();
        break;
    case FieldType::Link:
        linkTarget = text;
        // A link shows only its find button: the line edit is hidden, and the stored text is kept
        // for callLink().
        ui->pbMail->hide();
        ui->pbLink->show();
        showsText = false;
        break;
    case FieldType::Url:
        showUrl(true, text);
        showsText = false;
        break;
    case FieldType::SubTable:
        ui->pbSubTable->show();
        showsText = false;
        break;
    case FieldType::String:
    case FieldType::LongString:
    case FieldType::Date:
    case FieldType::Integer:
    case FieldType::Real:
    case FieldType::Relation:
    case FieldType::Unknown:
        break; // the text exactly as stored
    }

    // The tool tip repeats the value so that a text wider than the line edit can be read whole.
    if (showsText) {
        LineInput::fill(ui->leData, shown);
        ui->leData->setToolTip(shown);
    }
    ui->leData->setVisible(showsText);
    // The check box and the find button belong to one type each and are hidden for every other
    // type.
    if (type != FieldType::Bool)
        ui->cbData->hide();
    if (type != FieldType::Link)
        ui->pbLink->hide();
}

void outputDataForm::display(const QString &shortType, const QVariant &value)
{
    display(fieldTypeOfShort(shortType), value);
}

void outputDataForm::openStoredFile(const QString &storedPath)
{
    // An empty result means no readable file, and then nothing is opened.
    const QString path = StoredPath::readableFile(dbFolder, storedPath);
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void outputDataForm::viewImageBox()
{
    openStoredFile(imageFile);
}

void outputDataForm::viewPdf()
{
    openStoredFile(pdfFile);
}

void outputDataForm::goToX()
{
    emit goToList(linkedTable, linkedId);
}

void outputDataForm::sendMail()
{
    // The address is all path: a stored "?", "&" or "#" must not add headers or attachments.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    // Everything but '@' and the listed characters is percent-encoded. For example, "a?b@x"
    // becomes "a%3Fb@x", so the whole address stays in the path.
    mail.setPath(QString::fromLatin1(QUrl::toPercentEncoding(ui->leData->text(), "@!$'()*+,;=:/")),
                 QUrl::TolerantMode);
    QDesktopServices::openUrl(mail);
}

void outputDataForm::callSubTable()
{
    // The sub-table is named from this row's table, its label as shown and the record's title.
    emit goToSubList(SubTableName::ofRecord(table, ui->lbTitle->text(), recordTitle));
}

void outputDataForm::linkActivated(const QString &link)
{
    QUrl url(link, QUrl::TolerantMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + link, QUrl::TolerantMode);
    // Only web pages: a stored address must not open local files or run scripts.
    const QString scheme = url.scheme();
    // A valid address with a host is needed as well, so "http:" alone opens nothing.
    if (url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

void outputDataForm::callLink()
{
    // Asks for the records of the linked table that point back to this record; the window's
    // callFilter() takes these as the list name and Id.
    emit goToFilter(linkTarget, recordId);
}
