#include "PrintTestSupport.h"

#include "encoding/TextFileCodec.h"
#include "settings/PrintSettings.h"
#include "settings/SettingsDefaults.h"
#include "settings/SettingsText.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdlib>
#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace pagemont;
using namespace lorvanecommon;

namespace {

constexpr char WriterVariable[] = "PAGEMONT_TEST_SETTINGS_WRITER";
constexpr int Rounds = 1000;

/**
 * Started again as a child with WriterVariable set to a name, this test binary becomes a
 * writer: it rewrites its own key and a key both writers share, Rounds times, and exits before
 * any test runs. Only this writer writes its own key, so finding anything but its previous
 * value there means the other writer lost an update (exit code 3). Keeping the writer in this
 * binary spares a helper program.
 */
int runWriter(const QString &name)
{
    const PrintSettings settings;
    const QString ownKey =
        name == QLatin1String("A") ? QStringLiteral("HeaderLeft") : QStringLiteral("HeaderRight");
    QString previous;
    for (int i = 0; i < Rounds; ++i) {
        if (i > 0 && settings.value(ownKey) != previous)
            return 3;
        previous = QStringLiteral("%1-%2").arg(name).arg(i);
        if (!settings.write({{ownKey, previous}, {QStringLiteral("HeaderCenter"), previous}}))
            return 2;
    }
    return 0;
}

[[maybe_unused]] const bool writerChild = [] {
    if (qEnvironmentVariableIsSet(WriterVariable))
        std::exit(runWriter(qEnvironmentVariable(WriterVariable)));
    return false;
}();

} // namespace

TEST(PrintSettingsConcurrency, shouldKeepTheFileWholeAndEveryWritersLastValue)
{
    ScopedSettingsDir dir;
    dir.writeDefaults();
    QList<QProcess *> writers;
    for (const char *name : {"A", "B"}) {
        auto *process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(WriterVariable), QString::fromLatin1(name));
        process->setProcessEnvironment(env);
        process->start(QCoreApplication::applicationFilePath(), {});
        writers << process;
    }
    // Meanwhile every read sees a whole file: the rename is atomic.
    int reads = 0;
    while (writers[0]->state() != QProcess::NotRunning || writers[1]->state() != QProcess::NotRunning) {
        const QString text = TextFileCodec::decode(dir.bytes());
        ASSERT_EQ(text, SettingsText::fileText(SettingsText::normalise(text)));
        ASSERT_EQ(TextFileCodec::splitLines(text).size(), SettingsDefaults::keys().size() + 2);
        ++reads;
        writers[0]->waitForFinished(5);
        writers[1]->waitForFinished(5);
    }
    for (QProcess *writer : writers) {
        EXPECT_EQ(writer->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer->exitCode(), 0);
        delete writer;
    }
    EXPECT_GT(reads, 0);

    const PrintSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("HeaderLeft")), QStringLiteral("A-%1").arg(Rounds - 1));
    EXPECT_EQ(settings.value(QStringLiteral("HeaderRight")), QStringLiteral("B-%1").arg(Rounds - 1));
    const QString shared = settings.value(QStringLiteral("HeaderCenter"));
    EXPECT_TRUE(shared == QStringLiteral("A-%1").arg(Rounds - 1) ||
                shared == QStringLiteral("B-%1").arg(Rounds - 1))
        << shared.toStdString();
    for (const auto &[key, value] : SettingsDefaults::entries()) {
        const bool written = key == QLatin1String("HeaderLeft") || key == QLatin1String("HeaderCenter") ||
                             key == QLatin1String("HeaderRight");
        if (!written) {
            EXPECT_EQ(settings.value(key), value.trimmed()) << key.toStdString();
        }
    }
}
