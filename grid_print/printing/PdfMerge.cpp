/*
 * Joins single-revision PDFs into one file, reading only each part's classic cross-reference
 * table, trailer, catalogue and page tree root. PartReader checks that each part has that layout
 * and records where every object lies. merge renumbers each part's objects by adding a base, which
 * is the sum of the earlier parts' sizes. It then hangs each part's page tree root under a new
 * root Pages object numbered after all the others and points the first part's catalogue at that
 * new root. Last it writes a fresh table and trailer. Later parts' catalogues and Info objects are
 * dropped.
 */
#include "printing/PdfMerge.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <functional>

namespace pagemont {

namespace {

// begin is the offset of the "n 0 obj" header. end is the start of the next object, or the table
// for the last one.
struct Object
{
    int number = 0;
    qsizetype begin = 0;
    qsizetype end = 0;
};

/// One part as its cross-reference table and trailer describe it.
struct Part
{
    QByteArrayView bytes;
    QList<Object> objects; ///< in file order
    // Maps an object number to its index in objects once placeObjects has sorted them.
    QHash<int, qsizetype> byNumber;
    // The table's entry count, which must equal the trailer's /Size. merge uses it to space the
    // next part's numbers.
    int size = 0;
    int catalogue = 0;
    int info = 0;
    int pageTree = 0;
    int pageCount = 0;

    QByteArrayView body(int number) const
    {
        // The number must be in byNumber; readPageTree checks this before every call.
        const Object &o = objects.at(byNumber.value(number));
        return bytes.sliced(o.begin, o.end - o.begin);
    }
};

bool isSpace(char c)
{
    // White space as PDF counts it, including NUL.
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// A character that would make a following digit part of a longer name or number.
bool isWordChar(char c)
{
    // renumbered uses this to leave digits inside a name such as /F12, or after a decimal point,
    // unrenumbered.
    return isDigit(c) || c == '.' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '#';
}

/// Reads an unsigned number at pos after any white space; -1 when there is none.
qint64 readNumber(QByteArrayView text, qsizetype &pos)
{
    while (pos < text.size() && isSpace(text.at(pos)))
        ++pos;
    if (pos >= text.size() || !isDigit(text.at(pos)))
        return -1;
    qint64 value = 0;
    // Accumulation stops at 2^40 so a long run of digits cannot overflow; any remaining digits are
    // left unread.
    while (pos < text.size() && isDigit(text.at(pos)) && value < (qint64(1) << 40))
        value = value * 10 + (text.at(pos++) - '0');
    return value;
}

/// True when "0 R" follows pos after white space; pos is left after the R.
bool readReferenceTail(QByteArrayView text, qsizetype &pos)
{
    // Works on a copy, so pos moves only on success. The generation must be exactly 0, and a
    // letter right after R means it is not a reference.
    qsizetype at = pos;
    if (readNumber(text, at) != 0)
        return false;
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    if (at >= text.size() || text.at(at) != 'R')
        return false;
    ++at;
    if (at < text.size() && !isSpace(text.at(at)) && !QByteArrayView("/[]<>()").contains(text.at(at)))
        return false;
    pos = at;
    return true;
}

/// The object number that key refers to in a dictionary, or 0.
int referenceAfter(QByteArrayView dictionary, QByteArrayView key)
{
    // Only the first occurrence of key is looked at. A number of 0, or a missing "0 R", gives 0.
    qsizetype pos = dictionary.indexOf(key);
    if (pos < 0)
        return 0;
    pos += key.size();
    const qint64 number = readNumber(dictionary, pos);
    return number > 0 && readReferenceTail(dictionary, pos) ? int(number) : 0;
}

// Returns -1 when the key or the number is missing.
int numberAfter(QByteArrayView dictionary, QByteArrayView key)
{
    qsizetype pos = dictionary.indexOf(key);
    if (pos < 0)
        return -1;
    pos += key.size();
    return int(readNumber(dictionary, pos));
}

class PartReader
{
public:
    PartReader(QByteArrayView bytes, Part &part) : m_bytes(bytes), m_part(part) { m_part.bytes = bytes; }

    QString read()
    {
        // The steps run in this order because each one uses what the step before it filled in.
        const qsizetype table = crossReferenceOffset();
        if (table < 0)
            return QStringLiteral("no cross-reference table at its end");
        if (QString error = readTable(table); !error.isEmpty())
            return error;
        if (QString error = readTrailer(); !error.isEmpty())
            return error;
        if (QString error = placeObjects(table); !error.isEmpty())
            return error;
        return readPageTree();
    }

private:
    qsizetype crossReferenceOffset() const
    {
        // The last startxref is used; adding 9 skips the keyword.
        qsizetype pos = m_bytes.lastIndexOf(QByteArrayView("startxref"));
        if (pos < 0)
            return -1;
        pos += 9;
        const qint64 offset = readNumber(m_bytes, pos);
        // The offset must point inside the file at "xref"; an offset of 0 is refused.
        if (offset <= 0 || offset >= m_bytes.size() || !m_bytes.sliced(offset).startsWith("xref"))
            return -1;
        return offset;
    }

    QString readTable(qsizetype table)
    {
        // Adding 4 skips "xref". Only one subsection starting at object 0 is accepted, so row i
        // describes object i.
        qsizetype pos = table + 4;
        const qint64 first = readNumber(m_bytes, pos);
        const qint64 count = readNumber(m_bytes, pos);
        if (first != 0 || count <= 0)
            return QStringLiteral("its cross-reference table is not one section from object 0");
        m_part.size = int(count);
        for (int number = 0; number < count; ++number) {
            const qint64 offset = readNumber(m_bytes, pos);
            const qint64 generation = readNumber(m_bytes, pos);
            while (pos < m_bytes.size() && isSpace(m_bytes.at(pos)))
                ++pos;
            if (offset < 0 || generation < 0 || pos >= m_bytes.size())
                return QStringLiteral("its cross-reference table is cut short");
            const char kind = m_bytes.at(pos++);
            if (kind == 'n') {
                // In-use objects must have generation 0 and lie before the table, as in a file
                // written once. Free rows are skipped.
                if (generation != 0 || offset <= 0 || offset >= table)
                    return QStringLiteral("object %1 is not where a single-revision file keeps it")
                        .arg(number);
                m_part.objects.append({number, qsizetype(offset), 0});
            } else if (kind != 'f') {
                return QStringLiteral("its cross-reference table is damaged");
            }
        }
        // The trailer search starts after the table's last row.
        m_trailer = pos;
        return {};
    }

    QString readTrailer()
    {
        const qsizetype start = m_bytes.indexOf(QByteArrayView("trailer"), m_trailer);
        const qsizetype end = m_bytes.lastIndexOf(QByteArrayView("startxref"));
        if (start < 0 || end < start)
            return QStringLiteral("it has no trailer");
        const QByteArrayView trailer = m_bytes.sliced(start, end - start);
        // Each of these keys marks an update, encryption or a cross-reference stream, and the part
        // is refused.
        for (const char *key : {"/Prev", "/Encrypt", "/XRefStm"}) {
            if (trailer.contains(QByteArrayView(key)))
                return QStringLiteral("its trailer has %1, which only a single plain revision lacks")
                    .arg(QLatin1String(key));
        }
        if (numberAfter(trailer, "/Size") != m_part.size)
            return QStringLiteral("its trailer and cross-reference table disagree on the object count");
        m_part.catalogue = referenceAfter(trailer, "/Root");
        m_part.info = referenceAfter(trailer, "/Info");
        if (m_part.catalogue == 0)
            return QStringLiteral("its trailer names no catalogue");
        return {};
    }

    QString placeObjects(qsizetype table)
    {
        QList<Object> &objects = m_part.objects;
        // After sorting by offset, each object ends where the next one begins. For example,
        // offsets 15, 120 and 300 with the table at 500 give 15–120, 120–300 and 300–500.
        std::sort(objects.begin(), objects.end(),
                  [](const Object &a, const Object &b) { return a.begin < b.begin; });
        for (qsizetype i = 0; i < objects.size(); ++i) {
            Object &o = objects[i];
            o.end = i + 1 < objects.size() ? objects.at(i + 1).begin : table;
            qsizetype pos = o.begin;
            // The table's offset must land on that object's own "n 0 obj" header.
            if (readNumber(m_bytes, pos) != o.number || !isObjectHeaderTail(pos))
                return QStringLiteral("object %1 is not at the offset its table gives").arg(o.number);
            m_part.byNumber.insert(o.number, i);
        }
        return {};
    }

    bool isObjectHeaderTail(qsizetype pos) const
    {
        if (readNumber(m_bytes, pos) != 0)
            return false;
        while (pos < m_bytes.size() && isSpace(m_bytes.at(pos)))
            ++pos;
        return m_bytes.sliced(pos).startsWith("obj");
    }

    QString readPageTree()
    {
        if (!m_part.byNumber.contains(m_part.catalogue))
            return QStringLiteral("its catalogue is missing");
        m_part.pageTree = referenceAfter(m_part.body(m_part.catalogue), "/Pages");
        if (!m_part.byNumber.contains(m_part.pageTree))
            return QStringLiteral("its page tree is missing");
        const QByteArrayView tree = m_part.body(m_part.pageTree);
        // The root must be a Pages object without /Parent, because merge adds one.
        if (!tree.contains(QByteArrayView("/Pages")) || tree.contains(QByteArrayView("/Parent")))
            return QStringLiteral("its page tree root is not a plain root");
        m_part.pageCount = numberAfter(tree, "/Count");
        if (m_part.pageCount < 0)
            return QStringLiteral("its page tree has no page count");
        return {};
    }

    QByteArrayView m_bytes;
    Part &m_part;
    qsizetype m_trailer = 0;
};

/// Copies a dictionary with every "n 0 R" renumbered by map.
QByteArray renumbered(QByteArrayView text, const std::function<int(int)> &map)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const char c = text.at(pos);
        // A digit that follows a letter, digit, point or # is copied as is.
        if (!isDigit(c) || (pos > 0 && isWordChar(text.at(pos - 1)))) {
            out += c;
            ++pos;
            continue;
        }
        qsizetype after = pos;
        const qint64 number = readNumber(text, after);
        qsizetype tail = after;
        // Only "n 0 R" with n above 0 is rewritten. For example, "/Parent 3 0 R" with a base of 40
        // becomes "/Parent 43 0 R", while other numbers are copied unchanged.
        if (number > 0 && readReferenceTail(text, tail)) {
            out += QByteArray::number(map(int(number)));
            out += text.sliced(after, tail - after);
            pos = tail;
        } else {
            out += text.sliced(pos, after - pos);
            pos = after;
        }
    }
    return out;
}

class MergeWriter
{
public:
    // One row per object in the merged file; -1 marks a row that stays free.
    MergeWriter(QIODevice &out, int size) : m_out(out), m_offsets(size, -1) {}

    bool write(QByteArrayView bytes)
    {
        if (m_out.write(bytes.data(), bytes.size()) != bytes.size())
            return false;
        // Offsets are counted from the first byte written through this writer.
        m_pos += bytes.size();
        return true;
    }

    bool object(int number, QByteArrayView dictionary, QByteArrayView rest)
    {
        m_offsets[number] = m_pos;
        return write(QByteArray::number(number) + " 0 obj") && write(dictionary) && write(rest);
    }

    bool finish(int catalogue, int info)
    {
        const qint64 table = m_pos;
        // Each row is 20 bytes: a 10-digit offset, a space, a 5-digit generation, a space, n or f,
        // a space and a newline. Free rows, including object 0 and any dropped objects, use the
        // fixed free form.
        QByteArray text = "xref\n0 " + QByteArray::number(m_offsets.size()) + "\n";
        text.reserve(text.size() + m_offsets.size() * 20 + 128);
        for (qsizetype n = 0; n < m_offsets.size(); ++n) {
            text += m_offsets.at(n) < 0
                        ? QByteArray("0000000000 65535 f \n")
                        : QByteArray::number(m_offsets.at(n)).rightJustified(10, '0') + " 00000 n \n";
        }
        text += "trailer\n<<\n/Size " + QByteArray::number(m_offsets.size()) + "\n";
        if (info > 0)
            text += "/Info " + QByteArray::number(info) + " 0 R\n";
        text += "/Root " + QByteArray::number(catalogue) + " 0 R\n>>\nstartxref\n" +
                QByteArray::number(table) + "\n%%EOF\n";
        return write(text);
    }

private:
    QIODevice &m_out;
    QList<qint64> m_offsets;
    qint64 m_pos = 0;
};

/// Splits an object's text after "n 0 obj" into its dictionary and the stream that may follow.
void splitObject(QByteArrayView body, QByteArrayView &dictionary, QByteArrayView &rest)
{
    // The dictionary runs from after "obj" to a "stream" keyword followed by a line end. Without a
    // stream, all of the text, "endobj" included, counts as dictionary and rest is empty.
    const qsizetype open = body.indexOf(QByteArrayView("obj")) + 3;
    const QByteArrayView content = body.sliced(open);
    qsizetype stream = content.indexOf(QByteArrayView("stream"));
    while (stream >= 0 && !(stream + 6 < content.size() &&
                            (content.at(stream + 6) == '\n' || content.at(stream + 6) == '\r')))
        stream = content.indexOf(QByteArrayView("stream"), stream + 6);
    dictionary = stream < 0 ? content : content.first(stream);
    rest = stream < 0 ? QByteArrayView() : content.sliced(stream);
}

QByteArray withParent(QByteArray tree, int parent)
{
    const qsizetype open = tree.indexOf("<<");
    // /Parent is inserted just after the first "<<", so the tree's text must open with its
    // dictionary.
    return tree.insert(open + 2, "\n/Parent " + QByteArray::number(parent) + " 0 R");
}

} // namespace

bool PdfMerge::merge(const QList<QByteArrayView> &parts, QIODevice &out, QString *error)
{
    // For example, parts of sizes 10 and 12 get bases 0 and 10. The new root is then 22, and the
    // table has 23 rows.
    QList<Part> read(parts.size());
    QList<int> bases;
    int next = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString problem = PartReader(parts.at(i), read[i]).read();
        if (!problem.isEmpty()) {
            if (error)
                *error = QStringLiteral("PDF part %1 cannot be joined: %2").arg(i + 1).arg(problem);
            return false;
        }
        bases.append(next);
        next += read.at(i).size;
    }
    if (read.isEmpty()) {
        if (error)
            *error = QStringLiteral("there are no PDF parts to join");
        return false;
    }
    const int root = next;
    MergeWriter writer(out, root + 1);
    const Part &first = read.first();
    // The bytes before the first object of the first part, such as the header line, open the
    // merged file.
    bool ok = writer.write(first.bytes.first(first.objects.first().begin));
    QByteArray kids;
    int pages = 0;
    for (qsizetype i = 0; i < read.size() && ok; ++i) {
        const Part &part = read.at(i);
        const int base = bases.at(i);
        const auto map = [base](int n) { return base + n; };
        for (const Object &o : part.objects) {
            // Later parts keep only their pages and resources. Their catalogue and Info numbers
            // are left as free rows.
            if (i > 0 && (o.number == part.catalogue || o.number == part.info))
                continue;
            QByteArrayView dictionary, rest;
            splitObject(part.bytes.sliced(o.begin, o.end - o.begin), dictionary, rest);
            QByteArray copied = renumbered(dictionary, map);
            if (o.number == part.pageTree)
                copied = withParent(copied, root);
            else if (o.number == part.catalogue)
                copied = renumbered(dictionary, [&](int n) { return n == part.pageTree ? root : n; });
            ok = ok && writer.object(base + o.number, copied, rest);
        }
        kids += QByteArray::number(base + part.pageTree) + " 0 R ";
        pages += part.pageCount;
    }
    // The root lists each part's old page tree root as a kid and sums their page counts. rest is
    // empty because the text already ends with endobj.
    ok = ok && writer.object(root,
                             "\n<<\n/Type /Pages\n/Kids [ " + kids + "]\n/Count " +
                                 QByteArray::number(pages) + "\n>>\nendobj\n",
                             {});
    // The first part's catalogue and Info keep their numbers, because its base is 0.
    ok = ok && writer.finish(first.catalogue, first.info);
    if (!ok && error)
        *error = out.errorString();
    return ok;
}

} // namespace pagemont
