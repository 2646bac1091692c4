#ifndef IMAGEBOX_H
#define IMAGEBOX_H

#include <QDialog>
#include <QPixmap>
#include <QString>

class Ui_ImageBox;

// The image dialog of an editor row: shows the field's image, zooms it, and on OK copies
// a newly picked image into the record's documents folder and reports its stored path, or
// that the copy was refused. It shows no message of its own.
class ImageBox : public QDialog
{
    Q_OBJECT

public:
    explicit ImageBox(QWidget *parent = nullptr);
    ~ImageBox() override;

    void setFolderName(const QString &folder);
    void setBasePath(const QString &path);
    void setViewOnly(bool on);
    void showImage(const QString &relativePath);

signals:
    void acceptedFile(QString name);
    // OK on a picked file that could not be copied in (see DocumentCopy::copyIn).
    void refusedFile(QString picked, QString reason);

public slots:
    void accepted();
    void rejected();
    void addReplace();
    void zoomOut();
    void zoomIn();
    void fitImage();

private:
    void display(const QPixmap &pixmap);

    Ui_ImageBox *ui;
    QString fileName;
    QString folderName;
    QString basePath;
    QPixmap image;
    QPixmap originalImage;
    bool viewOnly = false;
};

#endif // IMAGEBOX_H
