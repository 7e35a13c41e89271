#include "encoding/TextFileCodec.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace lorvanecommon {

namespace {

constexpr char LegacyCharset[] = "GB18030";

/// One iconv conversion, closed however the function is left.
class IconvHandle
{
public:
    IconvHandle(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (isValid())
            iconv_close(m_cd);
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;

    bool isValid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

/**
 * Converts in with cd; on a byte sequence the converter rejects, appends replacement to the
 * output and skips skipBytes input bytes, so that damaged input never stops the conversion.
 */
QByteArray convert(iconv_t cd, const QByteArray &in, const QByteArray &replacement, int skipBytes)
{
    QByteArray out;
    out.resize(in.size() * 4 + 16);
    char *src = const_cast<char *>(in.constData());
    size_t srcLeft = size_t(in.size());
    char *dst = out.data();
    size_t dstLeft = size_t(out.size());
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
            continue;
        }
        // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
        if (dstLeft < size_t(replacement.size())) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() + replacement.size() + 16);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
        }
        memcpy(dst, replacement.constData(), size_t(replacement.size()));
        dst += replacement.size();
        dstLeft -= size_t(replacement.size());
        const size_t skip = qMin(size_t(skipBytes), srcLeft);
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(dst - out.data());
    return out;
}

} // namespace

QByteArray TextFileCodec::encode(const QString &text)
{
    IconvHandle cd(LegacyCharset, "UTF-8");
    if (!cd.isValid())
        return text.toLocal8Bit();
    // QString::toUtf8 already turns a lone surrogate into U+FFFD, which GB18030 can hold.
    return convert(cd.get(), text.toUtf8(), QByteArrayLiteral("?"), 1);
}

QString TextFileCodec::decode(const QByteArray &bytes)
{
    if (isUtf8(bytes)) {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        return QString::fromUtf8(bom ? bytes.mid(3) : bytes);
    }
    IconvHandle cd("UTF-8", LegacyCharset);
    if (!cd.isValid())
        return QString::fromLocal8Bit(bytes);
    return QString::fromUtf8(convert(cd.get(), bytes, QByteArrayLiteral("\xEF\xBF\xBD"), 1));
}

bool TextFileCodec::isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

QStringList TextFileCodec::splitLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

} // namespace lorvanecommon
