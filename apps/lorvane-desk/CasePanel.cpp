/*
 * Shows the registry's cases in a combo box and turns its four buttons into signals for the host;
 * it reads and writes nothing itself. setCases keeps m_entries parallel to the combo's items, so a
 * combo index maps straight to the CaseEntry the item was built from. The two case buttons emit
 * only while a case with a non-empty number is selected. The two file buttons forward their clicks
 * unchanged.
 */
#include "CasePanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    // The object name lets the button be found with findChild.
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    return b;
}

} // namespace

CasePanel::CasePanel(QWidget *parent) : QWidget(parent), m_cases(new QComboBox(this))
{
    m_cases->setObjectName(QStringLiteral("cboCases"));
    auto *database = new QGroupBox(QStringLiteral("数据库"), this);
    auto *openCase = button(database, "cmdOpenCase", QStringLiteral("打开案卷"),
                            QStringLiteral("读出所选案卷的楼盘并按状态着色"));
    auto *saveCase = button(database, "cmdSaveCase", QStringLiteral("写入案卷"),
                            QStringLiteral("把显示的楼盘写入所选案卷（房间表、房屋层表和楼盘表文本）"));
    auto *caseLayout = new QGridLayout(database);
    caseLayout->addWidget(m_cases, 0, 0, 1, 2);
    caseLayout->addWidget(openCase, 1, 0);
    caseLayout->addWidget(saveCase, 1, 1);

    auto *files = new QGroupBox(QStringLiteral("楼盘表文件"), this);
    auto *openFile =
        button(files, "cmdOpenFile", QStringLiteral("打开..."), QStringLiteral("打开 *.lvg 文件"));
    auto *saveFile = button(files, "cmdSaveFile", QStringLiteral("另存为..."),
                            QStringLiteral("把当前楼盘存为 *.lvg 文件"));
    auto *fileLayout = new QGridLayout(files);
    fileLayout->addWidget(openFile, 0, 0);
    fileLayout->addWidget(saveFile, 0, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(database);
    layout->addWidget(files);

    connect(openCase, &QPushButton::clicked, this, [this] {
        // An empty combo, or an entry without a number, produces no signal at all.
        if (!selectedCase().number.isEmpty())
            emit openCaseRequested(selectedCase());
    });
    connect(saveCase, &QPushButton::clicked, this, [this] {
        if (!selectedCase().number.isEmpty())
            emit saveCaseRequested(selectedCase());
    });
    // These two signals have no arguments, so the clicked signal connects to them directly.
    connect(openFile, &QPushButton::clicked, this, &CasePanel::openFileRequested);
    connect(saveFile, &QPushButton::clicked, this, &CasePanel::saveFileRequested);
}

void CasePanel::setCases(const QList<CaseEntry> &cases, const QString &current)
{
    m_entries = cases;
    // The combo is rebuilt in the same order as m_entries. The two must stay index-aligned, or
    // selectedCase would return a different case than the one shown.
    m_cases->clear();
    for (const CaseEntry &entry : cases)
        m_cases->addItem(entry.caption());
    // When current is not among the new cases, the combo keeps the index QComboBox gave the first
    // added item, so the first case stays selected.
    selectCase(current);
}

CaseEntry CasePanel::selectedCase() const
{
    const int index = m_cases->currentIndex();
    // The bounds check covers -1, which an empty combo reports, and returns an empty entry for it.
    return index >= 0 && index < m_entries.size() ? m_entries[index] : CaseEntry{};
}

bool CasePanel::selectCase(const QString &number)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        // The first entry with the number is selected. On no match the selection is left unchanged
        // and false is returned.
        if (m_entries[i].number == number) {
            m_cases->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}
