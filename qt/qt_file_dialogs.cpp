#include "qt/qt_file_dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include "qt/caption_bar.h"

namespace zarn {

namespace {
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Wide enough for the size, type and date columns beside names of some length.
constexpr int DialogWidth = 760;
constexpr int DialogHeight = 440;

// Qt's dialog gives the detail columns fixed widths that cut sizes, types and dates to
// "36…iB". Once a folder is listed, the size, type and date columns take what their
// texts need (only the rows in view are measured, so a large folder costs nothing) and
// the name column the rest.
void FitDetailColumns(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (!model) return;
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
        const int gap = 2 * view->fontMetrics().averageCharWidth();  // so that neighbours do not run together
        for (int column = 1; column < view->header()->count(); ++column) {
            view->resizeColumnToContents(column);
            view->setColumnWidth(column, view->columnWidth(column) + gap);
        }
    });
}
}  // namespace

QString OpenFileNameFilter(std::string_view filterName, std::string_view pattern) {
    const QString patterns = FromUtf8(pattern);
    QString both = patterns.toLower();
    if (patterns.toUpper() != both) both += QLatin1Char(' ') + patterns.toUpper();
    return FromUtf8(filterName) + QStringLiteral(" (") + both + QLatin1Char(')');
}

bool QtFileDialogs::GetOpenFileName(const OpenFileRequest& request, std::string& path) {
    QFileDialog dialog(OwnerWidget(Owners, request.Owner), FromUtf8(request.Title));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setOption(QFileDialog::ReadOnly, true);  // no renaming or deleting from an open dialog
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode((request.Flags & OfnFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(OpenFileNameFilter(request.FilterName, request.FilterPattern));
    dialog.resize(dialog.size().expandedTo(QSize(DialogWidth, DialogHeight)));
    FitDetailColumns(dialog);
    if (Owners.OwnCaptions) GiveOwnCaption(dialog);

    // The initial name is taken from the current directory, as a relative path is.
    const QFileInfo initial(QDir::current(), QFile::decodeName(path.c_str()));
    dialog.setDirectory(path.empty() ? QDir::currentPath() : initial.absolutePath());
    if (!path.empty()) dialog.selectFile(initial.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const QString chosen = dialog.selectedFiles().first();
    path = QFile::encodeName(chosen).toStdString();
    // The dialog leaves the process in the chosen file's folder unless asked not to.
    if ((request.Flags & OfnNoChangeDir) == 0) QDir::setCurrent(QFileInfo(chosen).absolutePath());
    return true;
}

}  // namespace zarn
