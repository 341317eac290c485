#include "platform/ui/FileDialog.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/qt/ScreenText.h"
#include "platform/ui/qt/WidgetHandle.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace {

// Qt reads the patterns from the text in parentheses at the end of each
// entry and is told to show only the display text.
QStringList NameFilters(const std::string& strFilter)
{
    QStringList filters;
    for (const SFilterEntry& entry : ParseFilter(strFilter)) {
        QStringList patterns;
        for (const std::string& pattern : entry.patterns)
            patterns << ToScreen(pattern).trimmed();
        filters << ToScreen(entry.strText) + QStringLiteral(" (") + patterns.join(' ') + ')';
    }
    return filters;
}

} // namespace

int CFileDialog::DoModal()
{
    QWidget* pOwner = m_pParent ? WidgetOf(m_pParent->GetSafeHwnd()) : QApplication::activeWindow();
    // Qt's own dialog looks the same on every desktop and can be driven by tests.
    QFileDialog dialog(pOwner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_nFlags & kFileOverwritePrompt));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(m_strFilter));
    dialog.setDefaultSuffix(QString::fromStdString(DefaultSuffix(m_strDefExt)));
    dialog.setDirectory(QDir::current());
    dialog.selectFile(ToScreen(m_strFileName));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return kIdCancel;
    m_path = std::filesystem::path(dialog.selectedFiles().front().toStdString());
    return kIdOk;
}

std::string CFileDialog::GetFileName() const
{
    return FromScreen(QString::fromStdString(m_path.filename().string()));
}
