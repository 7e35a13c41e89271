/*
 * Helpers shared by the print tests. A global gtest environment points the settings directory
 * variable at a scratch directory before any test runs. ScopedSettingsDir swaps that variable to
 * its own directory for its lifetime and restores the earlier state afterwards. Its file methods
 * act on PrintSettings::defaultFilePath(), so they reach its own directory only while the variable
 * still points there. makeTable, cellName and corpusDir build test tables and locate the reader
 * corpus.
 */
#include "PrintTestSupport.h"

#include "encoding/TextFileCodec.h"
#include "settings/PrintSettings.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsText.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;
using namespace lorvanecommon;

namespace {

/// Until a test says otherwise, settings go to a scratch directory, never the installed one.
class ScratchSettingsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qputenv(PrintSettings::DirectoryVariable, m_dir.path().toLocal8Bit());
    }

private:
    QTemporaryDir m_dir;
};

// Initialising a namespace-scope constant registers the environment during static initialisation,
// before the tests run; gtest takes ownership of the object.
[[maybe_unused]] ::testing::Environment *const scratchEnvironment =
    ::testing::AddGlobalTestEnvironment(new ScratchSettingsEnvironment);

} // namespace

// The value and whether the variable was set are kept apart, because qgetenv gives an empty array
// both for an unset variable and for an empty one.
ScopedSettingsDir::ScopedSettingsDir()
    : m_previous(qgetenv(PrintSettings::DirectoryVariable)),
      m_hadPrevious(qEnvironmentVariableIsSet(PrintSettings::DirectoryVariable))
{
    qputenv(PrintSettings::DirectoryVariable, m_dir.path().toLocal8Bit());
}

ScopedSettingsDir::~ScopedSettingsDir()
{
    // Restores exactly the earlier state: the old value, or no variable at all.
    if (m_hadPrevious)
        qputenv(PrintSettings::DirectoryVariable, m_previous);
    else
        qunsetenv(PrintSettings::DirectoryVariable);
}

QString ScopedSettingsDir::filePath() const
{
    return PrintSettings::defaultFilePath();
}

void ScopedSettingsDir::writeDefaults(const QList<std::pair<QString, QString>> &changes) const
{
    // The defaults are normalised first, each change is applied in order to that text, and the
    // result is encoded with TextFileCodec before writing.
    QString text = SettingsText::normalise(SettingsDefaults::fileText());
    for (const auto &change : changes)
        text = SettingsText::replaceKey(text, change.first, change.second);
    writeBytes(TextFileCodec::encode(SettingsText::fileText(text)));
}

void ScopedSettingsDir::writeBytes(const QByteArray &bytes) const
{
    QFile file(filePath());
    // On failure the ASSERT returns from this function and nothing is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ScopedSettingsDir::bytes() const
{
    QFile file(filePath());
    // A missing or unreadable file yields empty bytes, so contains() checks simply fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString cellName(int record, int column)
{
    // Both indices become 1-based: cellName(0, 2) gives "r1c3".
    return QStringLiteral("r%1c%2").arg(record + 1).arg(column + 1);
}

CapturedTable makeTable(int records, int columns, int width, const std::function<QString(int, int)> &text)
{
    QStringList titles;
    for (int c = 0; c < columns; ++c)
        titles << QStringLiteral("T%1").arg(c + 1);
    CapturedTable table(titles, QVector<int>(columns, width));
    QStringList values;
    for (int r = 0; r < records; ++r) {
        values.clear();
        for (int c = 0; c < columns; ++c)
            values << (text ? text(r, c) : cellName(r, c));
        table.appendRecord(values);
    }
    return table;
}

QString corpusDir()
{
    // LORVANE_SOURCE_DIR must be a string-literal macro, joined to the path at compile time.
    return QStringLiteral(LORVANE_SOURCE_DIR "/tests/grid_print/corpus");
}
