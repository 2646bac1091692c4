#ifndef FOREIGNLOCALECODEC_H
#define FOREIGNLOCALECODEC_H

#include <QTextCodec>

// While it lives the locale's codec is Latin-1, which no file of the program is read in:
// the readers keep their own encoding rules whatever the locale says.
class ForeignLocaleCodec
{
public:
    ForeignLocaleCodec() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1")); }
    ~ForeignLocaleCodec() { QTextCodec::setCodecForLocale(nullptr); }
    ForeignLocaleCodec(const ForeignLocaleCodec &) = delete;
    ForeignLocaleCodec &operator=(const ForeignLocaleCodec &) = delete;
};

#endif // FOREIGNLOCALECODEC_H
