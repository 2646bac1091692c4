#include "records/imagebox.h"

#include "mainwindow/filechooser.h"
#include "mainwindow/lineinput.h"
#include "mainwindow/regularfile.h"
#include "records/documentcopy.h"
#include "records/storedpath.h"
#include "ui_imagebox.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace {

const int largestStoredView = 350;
const int largestZoomedSide = 9999;

// The picture in a file, read as a picked file is: a FIFO or a device gives none at once.
QPixmap pictureIn(const QString &path)
{
    QByteArray bytes;
    if (!RegularFile::readAll(path, &bytes))
        return QPixmap();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The file name's suffix first, then the content, as a picture read from the file is.
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    return QPixmap::fromImageReader(&reader);
}

// Shrinks a picture that does not fit into the bounds and leaves a smaller one as it is.
QPixmap fitInto(const QPixmap &picture, const QSize &bounds)
{
    if (picture.isNull() || (picture.width() <= bounds.width() && picture.height() <= bounds.height()))
        return picture;
    return picture.scaled(bounds, Qt::KeepAspectRatio, Qt::FastTransformation);
}

} // namespace

ImageBox::ImageBox(QWidget *parent) : QDialog(parent), ui(new Ui_ImageBox)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ImageBox::accepted);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ImageBox::rejected);
    connect(ui->pbAddReplace, &QPushButton::clicked, this, &ImageBox::addReplace);
    connect(ui->pbzoomminus, &QPushButton::clicked, this, &ImageBox::zoomOut);
    connect(ui->pbzoomplus, &QPushButton::clicked, this, &ImageBox::zoomIn);
    connect(ui->pbZoomFit, &QPushButton::clicked, this, &ImageBox::fitImage);
    viewOnly = false;
    ui->pbAddReplace->setText(QStringLiteral("Aggiungi/Sostituisci"));
    ui->pbAddReplace->setToolTip(QStringLiteral("Aggiungi/Sostituisci Immagine"));
}

ImageBox::~ImageBox()
{
    delete ui;
}

void ImageBox::setFolderName(const QString &folder)
{
    folderName = folder;
}

void ImageBox::setBasePath(const QString &path)
{
    basePath = path;
}

void ImageBox::setViewOnly(bool on)
{
    viewOnly = on;
}

void ImageBox::showImage(const QString &relativePath)
{
    const QString path = StoredPath::readableFile(basePath, relativePath);
    const QPixmap loaded = path.isEmpty() ? QPixmap() : pictureIn(path);
    originalImage = loaded;
    display(fitInto(loaded, QSize(largestStoredView, largestStoredView)));
    LineInput::fill(ui->leImage, relativePath);
}

void ImageBox::accepted()
{
    close();
    if (viewOnly)
        return;
    // Without a picked image there is nothing to hand back: an empty name is no image path.
    if (fileName.isEmpty())
        return;
    QString reason;
    const QString stored = DocumentCopy::copyIn(fileName, basePath, folderName, &reason);
    if (stored.isEmpty())
        emit refusedFile(fileName, reason);
    else
        emit acceptedFile(stored);
}

void ImageBox::rejected()
{
    close();
}

void ImageBox::addReplace()
{
    fileName = FileChooser::openFile(this, QStringLiteral("Open File"), QStringLiteral("/home"),
                                     QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.tif)"));
    LineInput::fill(ui->leImage, fileName);
    const QPixmap loaded = pictureIn(fileName);
    originalImage = loaded;
    display(fitInto(loaded, ui->lbImage->size()));
}

void ImageBox::zoomOut()
{
    if (image.width() <= 3 || image.height() <= 3)
        return;
    display(image.scaled(image.width() / 2, image.height() / 2, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void ImageBox::zoomIn()
{
    const int width = 2 * image.width();
    const int height = 2 * image.height();
    if (originalImage.isNull() || width > largestZoomedSide || height > largestZoomedSide)
        return;
    // Always from the loaded image, so that zooming out and back in loses no detail.
    display(originalImage.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void ImageBox::fitImage()
{
    display(fitInto(originalImage, ui->imageFrame->size() - QSize(10, 10)));
}

void ImageBox::display(const QPixmap &pixmap)
{
    image = pixmap;
    ui->lbImage->setPixmap(image);
}
