#include "file_dialogs.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

#include "modal.h"

namespace jxc {

namespace {

// Types every entry, folders included, by its mime type's description in the program's
// language. Qt's own provider names folders by a text of its own that its Chinese
// catalogue lacks, so a folder would read "Folder" among Chinese file types.
class TypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override {
        const QMimeType mime = mimes_.mimeTypeForFile(info);
        const QString comment = mime.comment();
        return comment.isEmpty() ? mime.name() : comment;
    }

private:
    QMimeDatabase mimes_;
};

// One for the whole run: the dialog's model asks it from its own thread, which may still be
// winding down as a dialog closes.
QAbstractFileIconProvider* typeNames() {
    static TypeNames names;
    return &names;
}

// The size and the date of each entry in the program's language and its date style: the
// dialog's own model writes them in the system's ("10 bytes", "14 Dec 2026 05:40:08").
class ProgramStyle : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return files->lastModified(source).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        if (files->isDir(source)) return QString();
        return QLocale().formattedDataSize(files->size(source), 2,
                                           QLocale::DataSizeTraditionalFormat);
    }
};

// Qt's own dialog, typed in the program's language, its detail view showing the size, type
// and date whole and giving the name what is left.
void shape(QFileDialog* dialog) {
    dialog->setObjectName(QStringLiteral("fileDialog"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(typeNames());
    dialog->setProxyModel(new ProgramStyle(dialog));
    dialog->setViewMode(QFileDialog::Detail);
    if (auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Wide enough that a name of some twenty characters fits beside the other columns.
    const QFontMetrics metrics = dialog->fontMetrics();
    dialog->resize(qMax(dialog->width(), metrics.horizontalAdvance(QString(60, u'文'))),
                   qMax(dialog->height(), metrics.height() * 28));
}

QString run(QFileDialog* dialog) {
    if (ShowModal(dialog) != QDialog::Accepted) return {};
    return dialog->selectedFiles().value(0);
}

}  // namespace

QString ChooseOpenFile(QWidget* parent, const QString& caption, const QString& filter) {
    QFileDialog dialog(parent, caption);
    shape(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    return run(&dialog);
}

QString ChooseSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                       const QString& suffix) {
    QFileDialog dialog(parent, caption);
    shape(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filter.isEmpty()) dialog.setNameFilter(filter);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    return run(&dialog);
}

QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
    QFileDialog dialog(parent, caption, start);
    shape(&dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(&dialog);
}

}  // namespace jxc
