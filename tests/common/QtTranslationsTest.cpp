#include "i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

// The libraries' classes by their short names.
using namespace lorvanecommon;

// Qt's standard buttons and choosers speak the desk's language: a zh_CN desk gets 取消.
TEST(QtTranslations, aChineseDeskGetsQtsOwnButtonsInChinese)
{
    QTranslator *translator = installQtTranslations(QLocale(QLocale::Chinese, QLocale::China));
    ASSERT_NE(translator, nullptr) << "Qt's Chinese translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("另存为"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(QtTranslations, aLanguageQtHasNoTextsForLoadsNothing)
{
    EXPECT_EQ(installQtTranslations(QLocale(QLocale::Esperanto)), nullptr);
}
