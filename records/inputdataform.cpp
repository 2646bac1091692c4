#include "records/inputdataform.h"

#include "datastore/messageboxes.h"
#include "datastore/storedvalues.h"
#include "mainwindow/filechooser.h"
#include "mainwindow/iconcollection.h"
#include "mainwindow/lineinput.h"
#include "records/documentcopy.h"
#include "records/imagebox.h"
#include "ui_inputdataform.h"

#include <QLabel>
#include <QScopedValueRollback>

#include <algorithm>
#include <limits>

inputDataForm::inputDataForm(QWidget *parent) : QWidget(parent), ui(new Ui_inputDataForm)
{
    ui->setupUi(this);
    // Names come from the database file: never let them be read as markup.
    ui->lbTitle->setTextFormat(Qt::PlainText);

    for (QWidget *widget : {static_cast<QWidget *>(ui->pbViewImage), static_cast<QWidget *>(ui->pbViewPdf),
                            static_cast<QWidget *>(ui->leData), static_cast<QWidget *>(ui->cbData),
                            static_cast<QWidget *>(ui->cboxData), static_cast<QWidget *>(ui->deData),
                            static_cast<QWidget *>(ui->sbNum), static_cast<QWidget *>(ui->buttonFrame),
                            static_cast<QWidget *>(ui->buttonFrame2), static_cast<QWidget *>(ui->lbType),
                            static_cast<QWidget *>(ui->compareFrame)})
        widget->hide();

    ui->pbNoFilter->setChecked(true);
    ui->pbAnd->setChecked(true);
    // A line edit keeps 32,767 characters unless told otherwise: a longer stored text, typed
    // or pasted one would be cut, and a cut title would rename its record.
    ui->leData->setMaxLength(std::numeric_limits<int>::max());
    // An editor row keeps a whole number typed wrong, for its save to refuse by name.
    ui->sbNum->setKeepsAnyText(true);

    // Dates older than the widget's own lower bound are stored too; they must not be
    // moved by a save that did not touch them.
    ui->deData->setMinimumDate(QDate(100, 1, 1));
    ui->deData->setDisplayFormat(StoredValues::dateFormat());
    ui->deData->setDate(StoredValues::noDate());

    connect(ui->pbViewImage, &QPushButton::clicked, this, &inputDataForm::viewImageBox);
    connect(ui->pbViewPdf, &QPushButton::clicked, this, &inputDataForm::addPdf);
    connect(ui->cbData, &QCheckBox::toggled, this, &inputDataForm::activated);
    connect(ui->cboxData, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &inputDataForm::cbActivated);
    connect(ui->deData, &QDateEdit::dateChanged, this, &inputDataForm::activated);
    connect(ui->leData, &QLineEdit::textChanged, this, &inputDataForm::activated);
    connect(ui->sbNum, QOverload<int>::of(&QSpinBox::valueChanged), this, &inputDataForm::activated);
    for (QPushButton *button : {ui->pbEqual, ui->pbDiff, ui->pbMajor, ui->pbMinor})
        connect(button, &QPushButton::pressed, this, &inputDataForm::activatedByButton);
    connect(ui->pbNoFilter, &QPushButton::pressed, this, &inputDataForm::deactivatedByButton);
    connect(ui->pbPlus, &QPushButton::clicked, this, &inputDataForm::intPlus);
    connect(ui->pbMinus, &QPushButton::clicked, this, &inputDataForm::intMinus);
    // Any move of the number box gives up a stored number it could not show.
    connect(ui->sbNum, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { wideNumber.clear(); });

    connect(ui->leData, &QLineEdit::textChanged, this, &inputDataForm::noteEdit);
    connect(ui->cbData, &QCheckBox::toggled, this, &inputDataForm::noteEdit);
    connect(ui->cboxData, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &inputDataForm::noteEdit);
    // Also the choice of the item already shown: "---" picked for a relation whose table is gone.
    connect(ui->cboxData, QOverload<int>::of(&QComboBox::activated), this, &inputDataForm::noteEdit);
    connect(ui->deData, &QDateEdit::dateChanged, this, &inputDataForm::noteEdit);
    connect(ui->sbNum, QOverload<int>::of(&QSpinBox::valueChanged), this, &inputDataForm::noteEdit);
    // The box itself rewrites its text when it is shown, hidden or left: only the user's
    // typing and steps count.
    connect(ui->sbNum, &WholeNumberBox::userEdited, this, &inputDataForm::noteEdit);

    // The filter page builds a row per column at every change of table: the icons are
    // decoded once.
    ui->pbViewImage->setIcon(collectionIcon(QStringLiteral(":/imageIcon")));
    ui->pbViewPdf->setIcon(collectionIcon(QStringLiteral(":/pdfIcon")));
    ui->pbViewImage->setText(QStringLiteral("Visualizza"));
    ui->pbViewImage->setToolTip(QStringLiteral("Visualizza Immagine"));
    ui->pbViewPdf->setText(QStringLiteral("Aggiungi/Sostituisci"));
    ui->pbViewPdf->setToolTip(QStringLiteral("Aggiungi/Sostituisci PDF"));
}

inputDataForm::~inputDataForm()
{
    delete ui;
    delete imageBox;
}

void inputDataForm::setup(FieldType type, const QVariant &value)
{
    const QScopedValueRollback<bool> fill(filling, true);
    fieldType = type;
    setUp = true;
    const QString text = value.toString();

    switch (type) {
    case FieldType::Bool:
        showInputs(false, true, false, false);
        setCheckInput(true, StoredValues::isTrueText(text), QString());
        break;
    case FieldType::Date: {
        showInputs(false, false, false, true);
        // No date is a value too: a row set up again (a filter restored) shows it.
        const QDate date = text.isEmpty() ? StoredValues::noDate() : StoredValues::readDate(text);
        setDateInput(true, date.isValid() ? date : ui->deData->date());
        break;
    }
    case FieldType::Integer:
        showInputs(false, false, true, false);
        showWholeNumber(text);
        break;
    case FieldType::Money: {
        showInputs(true, false, false, false);
        // Only an amount in the plain form shows as money: "12,50" and "venti" show as stored.
        const std::optional<double> amount = StoredValues::plainNumber(text);
        setTextInput(true, amount ? StoredValues::moneyText(*amount) : text);
        ui->lbType->setText(QStringLiteral("€"));
        ui->lbType->show();
        break;
    }
    case FieldType::Image:
        showInputs(true, false, false, false);
        imagePath = text;
        setTextInput(true, text);
        ui->pbViewImage->show();
        break;
    case FieldType::Pdf:
        showInputs(true, false, false, false);
        pdfPath = text;
        setTextInput(true, text);
        ui->pbViewImage->hide();
        ui->pbViewPdf->show();
        break;
    case FieldType::Link:
        showInputs(false, false, false, false);
        linkTarget = text;
        hide(); // the link is the table's name: nothing to edit
        break;
    case FieldType::Relation:
        showInputs(false, false, false, false);
        selectChoice(text); // the choices come with setChoices
        break;
    case FieldType::Real:
    case FieldType::String:
    case FieldType::LongString:
    case FieldType::SubTable:
    case FieldType::Mail:
    case FieldType::Url:
    case FieldType::Unknown:
        showInputs(true, false, false, false);
        setTextInput(true, text);
        break;
    }
}

// Hides the inputs a type does not use; the one it uses is shown by its own setter.
void inputDataForm::showInputs(bool text, bool check, bool number, bool date)
{
    if (!text)
        setTextInput(false, QString());
    if (!check)
        setCheckInput(false, false, QString());
    if (!number)
        setNumberInput(false, 0);
    if (!date)
        setDateInput(false, QDate());
}

void inputDataForm::showWholeNumber(const QString &text)
{
    const qlonglong number = StoredValues::wholeNumber(text);
    const int shown = int(qBound(qlonglong(ui->sbNum->minimum()), number, qlonglong(ui->sbNum->maximum())));
    setNumberInput(true, shown);
    wideNumber = number == shown ? QString() : QString::number(number);
    // "venti" is no 0: it shows as stored, and a save refuses it only once it is edited.
    if (!text.trimmed().isEmpty() && !StoredValues::isWholeNumber(text))
        ui->sbNum->showText(text);
}

void inputDataForm::setLabel(bool show, const QString &name)
{
    if (show) {
        ui->lbTitle->setText(codec.labelOf(name));
        ui->lbTitle->show();
    } else {
        ui->lbTitle->hide();
    }
}

// Hidden widgets take no room in the row's line, so one spacing parts label and input.
int inputDataForm::spacingBeforeInput() const
{
    return std::max(0, ui->valueLayout->spacing());
}

// The label's width on one line, up to its maximum: a longer name wraps there. (A wrapping
// label's own size hint would wrap short names too.)
int inputDataForm::inputIndent() const
{
    const QLabel *label = ui->lbTitle;
    label->ensurePolished();
    const QMargins margins = label->contentsMargins();
    const int oneLine = label->fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                          Qt::AlignLeft, label->text()).width()
                        + margins.left() + margins.right() + 2 * label->margin();
    return std::min(oneLine, label->maximumWidth()) + spacingBeforeInput();
}

void inputDataForm::setInputIndent(int indent)
{
    // A page whose rows are all off it has no indent to give.
    ui->lbTitle->setMinimumWidth(std::max(0, indent - spacingBeforeInput()));
}

void inputDataForm::setColumnName(const QString &name)
{
    column = name;
}

QString inputDataForm::columnName() const
{
    return column;
}

FieldType inputDataForm::type() const
{
    return fieldType;
}

bool inputDataForm::isSetUp() const
{
    return setUp;
}

void inputDataForm::setStoredValue(const QString &value)
{
    storedText = value;
}

QString inputDataForm::storedValue() const
{
    return storedText;
}

bool inputDataForm::isEdited() const
{
    return edited;
}

void inputDataForm::noteEdit()
{
    if (!filling)
        edited = true;
}

void inputDataForm::setUserPath(const QString &path)
{
    userPath = path;
}

void inputDataForm::setDbFolder(const QString &folder)
{
    dbFolder = folder;
}

void inputDataForm::setTextInput(bool show, const QString &text)
{
    const QScopedValueRollback<bool> fill(filling, true);
    textInputVisible = show;
    if (show) {
        LineInput::fill(ui->leData, text);
        ui->leData->show();
    } else {
        ui->leData->hide();
    }
}

void inputDataForm::showTextInput(const QString &text)
{
    const QScopedValueRollback<bool> fill(filling, true);
    LineInput::fill(ui->leData, text);
    ui->leData->show();
}

void inputDataForm::setCheckInput(bool show, bool checked, const QString &text)
{
    const QScopedValueRollback<bool> fill(filling, true);
    checkInputVisible = show;
    if (show) {
        ui->cbData->setChecked(checked);
        ui->cbData->setText(text);
        ui->cbData->show();
    } else {
        ui->cbData->hide();
    }
}

void inputDataForm::setChoices(bool show, const QStringList &items)
{
    setChoices(show, ChoiceList(items));
}

void inputDataForm::setChoices(bool show, const ChoiceList &items)
{
    const QScopedValueRollback<bool> fill(filling, true);
    choiceVisible = show;
    if (!show) {
        ui->cboxData->hide();
        return;
    }
    ui->cboxData->prepend(items);
    ui->cboxData->show();
}

void inputDataForm::setDateInput(bool show, const QDate &date)
{
    const QScopedValueRollback<bool> fill(filling, true);
    dateInputVisible = show;
    if (show) {
        ui->deData->setDate(date);
        ui->deData->show();
    } else {
        ui->deData->hide();
    }
}

void inputDataForm::setNumberInput(bool show, int value)
{
    const QScopedValueRollback<bool> fill(filling, true);
    numberInputVisible = show;
    if (show) {
        ui->sbNum->setValue(value);
        ui->sbNum->show();
        ui->buttonFrame->show();
    } else {
        ui->sbNum->hide();
        ui->buttonFrame->hide();
    }
}

void inputDataForm::selectChoice(const QString &key)
{
    const QScopedValueRollback<bool> fill(filling, true);
    ui->cboxData->selectKey(key);
}

void inputDataForm::setChoiceText(const QString &text)
{
    const QScopedValueRollback<bool> fill(filling, true);
    ui->cboxData->selectText(text);
}

QString inputDataForm::valueText()
{
    switch (fieldType) {
    case FieldType::Bool:
        return StoredValues::truthText(ui->cbData->isChecked());
    case FieldType::Date:
        return dateText();
    case FieldType::Integer:
        return wideNumber.isEmpty() ? QString::number(ui->sbNum->value()) : wideNumber;
    case FieldType::Real:
    case FieldType::Money:
        return StoredValues::realText(numberFromText());
    case FieldType::Image:
        return imagePath;
    case FieldType::Pdf:
        return pdfPath;
    case FieldType::Link:
        return linkTarget;
    case FieldType::Relation:
        return choiceKey();
    case FieldType::String:
    case FieldType::LongString:
    case FieldType::SubTable:
    case FieldType::Mail:
    case FieldType::Url:
    case FieldType::Unknown:
        break;
    }
    return ui->leData->text().simplified();
}

bool inputDataForm::isTextInputVisible() const
{
    return textInputVisible;
}

bool inputDataForm::isCheckInputVisible() const
{
    return checkInputVisible;
}

bool inputDataForm::isChoiceVisible() const
{
    return choiceVisible;
}

bool inputDataForm::isDateInputVisible() const
{
    return dateInputVisible;
}

bool inputDataForm::isNumberInputVisible() const
{
    return numberInputVisible;
}

// Not the input's text, whose digits are the locale's own.
QString inputDataForm::dateText() const
{
    return StoredValues::dateText(ui->deData->date());
}

bool inputDataForm::isChecked() const
{
    return ui->cbData->isChecked();
}

QString inputDataForm::checkText() const
{
    return ui->cbData->text();
}

int inputDataForm::numberValue() const
{
    return ui->sbNum->value();
}

QStringList inputDataForm::choices() const
{
    return choiceList().toStringList();
}

const ChoiceList &inputDataForm::choiceList() const
{
    return ui->cboxData->choices();
}

int inputDataForm::choiceCount() const
{
    return choiceList().size();
}

bool inputDataForm::readTextNumber(double *number) const
{
    const std::optional<double> read = StoredValues::readNumber(ui->leData->text());
    if (read)
        *number = *read;
    return read.has_value();
}

double inputDataForm::numberFromText()
{
    double number = 0;
    if (readTextNumber(&number))
        return number;
    // An untouched empty field is no mistake of the user's; a filter row is read once per
    // record tested, so the filter page warns for it once instead.
    if (active && !filterMode)
        warnInvalidNumber();
    return 0;
}

void inputDataForm::warnInvalidNumber()
{
    warn(QStringLiteral("ERRORE: Valore numerico non valido"));
}

void inputDataForm::warn(const QString &text)
{
    messageBox.setIcon(QMessageBox::Warning);
    messageBox.setTextFormat(Qt::PlainText);
    messageBox.setStandardButtons(QMessageBox::Ok);
    messageBox.setText(text);
    MessageBoxes::exec(messageBox);
}

bool inputDataForm::hasInvalidNumber() const
{
    double number = 0;
    return active && (fieldType == FieldType::Real || fieldType == FieldType::Money) && !readTextNumber(&number);
}

bool inputDataForm::holdsInvalidNumber() const
{
    switch (fieldType) {
    case FieldType::Integer:
        return setUp && !ui->sbNum->hasAcceptableInput();
    case FieldType::Real:
    case FieldType::Money:
        return hasInvalidNumber();
    default:
        return false;
    }
}

QString inputDataForm::choiceKey() const
{
    return ui->cboxData->currentKey();
}

FilterCondition inputDataForm::filterCondition() const
{
    FilterCondition condition;
    condition.column = column;
    condition.active = active;
    condition.comparison = comparison();
    condition.join = join();
    condition.checked = ui->cbData->isChecked();
    condition.date = StoredValues::readDate(dateText());
    condition.whole = wideNumber.isEmpty() ? ui->sbNum->value() : StoredValues::wholeNumber(wideNumber);
    double number = 0;
    if (readTextNumber(&number))
        condition.number = StoredValues::numberOrZero(StoredValues::realText(number)); // as the value text has it
    const QString key = choiceKey();
    condition.chosenId = StoredValues::wholeNumber(key); // "---" and no list read 0
    condition.text = ui->leData->text().simplified();
    return condition;
}

void inputDataForm::viewImageBox()
{
    // Made at the first use: only image rows show it, and a page of rows is built often.
    if (!imageBox) {
        imageBox = new ImageBox(nullptr);
        imageBox->setViewOnly(false);
        connect(imageBox, &ImageBox::acceptedFile, this, &inputDataForm::setNewImage);
        connect(imageBox, &ImageBox::refusedFile, this, &inputDataForm::refuseFile);
    }
    imageBox->setModal(true);
    imageBox->setFolderName(userPath);
    imageBox->setBasePath(dbFolder);
    imageBox->showImage(imagePath);
    imageBox->show();
}

void inputDataForm::addPdf()
{
    const QString picked = FileChooser::openFile(this, QStringLiteral("Open File"), QStringLiteral("/home"),
                                                 QStringLiteral("Pdf (*.pdf)"));
    if (picked.isEmpty())
        return;
    QString reason;
    const QString stored = DocumentCopy::copyIn(picked, dbFolder, userPath, &reason);
    if (stored.isEmpty()) {
        refuseFile(picked, reason);
        return;
    }
    pdfPath = stored;
    LineInput::fill(ui->leData, stored);
}

void inputDataForm::setNewImage(QString fileName)
{
    imagePath = fileName;
    LineInput::fill(ui->leData, fileName);
}

void inputDataForm::refuseFile(const QString &picked, const QString &reason)
{
    warn(DocumentCopy::refusalText(picked, reason));
}

void inputDataForm::intPlus()
{
    ui->sbNum->stepUp();
}

void inputDataForm::intMinus()
{
    ui->sbNum->stepDown();
}
