#include "file_dialogs.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTreeView>

#include "modal.h"
#include "prompt.h"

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

// The extensions a filter names ("xls" of "Excel 97-2003 工作簿 (*.xls)"); none for "*".
QStringList filterExtensions(const QString& nameFilter) {
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)"));
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[\\]]"));
    const QRegularExpressionMatch m = inParentheses.match(nameFilter);
    const QString patterns = m.hasMatch() ? m.captured(1) : nameFilter;
    QStringList extensions;
    for (const QString& p : patterns.split(u' ', Qt::SkipEmptyParts))
        if (p.startsWith(QLatin1String("*.")) && p.size() > 2 && !p.mid(2).contains(wildcard))
            extensions << p.mid(2);
    return extensions;
}

// The name as typed in the name box, one name in quotes taken without them and "~" read as
// the home folder, as the dialog reads it.
QString typedName(QString text) {
    text = QDir::fromNativeSeparators(text);
    if (text.size() > 2 && text.startsWith(u'"') && text.endsWith(u'"') && text.count(u'"') == 2)
        text = text.mid(1, text.size() - 2);
    if (text == u'~' || text.startsWith(QLatin1String("~/"))) text = QDir::homePath() + text.mid(1);
    return text;
}

QString replaceQuestion(const QFileInfo& file) {
    return QStringLiteral("文件“") + file.fileName() +
           QStringLiteral("”已存在，是否替换？\n文件所在目录：") +
           QDir::toNativeSeparators(file.absolutePath());
}

// Qt's own dialog, which for a save finds the file to write itself: the name typed with the
// chosen filter's extension, whatever way it was typed (without a dot, with another dot in
// it, with dots or blanks at its end), and asks about replacing that file, not the one
// typed.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& caption, const QString& directory = {})
        : QFileDialog(parent, caption, directory) {
        setOption(QFileDialog::DontConfirmOverwrite);
    }
    // The file a save was accepted for; empty until then.
    QString chosen() const { return chosen_; }

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (acceptMode() != AcceptSave || !edit) {
            QFileDialog::accept();
            return;
        }
        const QString typed = typedName(edit->text());
        const QString named = directory().absoluteFilePath(typed);
        // Nothing typed, or a folder: the dialog opens the folder.
        if (typed.isEmpty() || QFileInfo(named).isDir()) {
            QFileDialog::accept();
            return;
        }
        if (typed.endsWith(u'/')) return;
        const QString target = QDir::cleanPath(WithFilterExtension(named, selectedNameFilter()));
        const QFileInfo file(target);
        if (file.isDir()) {
            setDirectory(target);
            return;
        }
        // The box shows the name that is written, also while the question is asked.
        const QString shown = WithFilterExtension(typed, selectedNameFilter());
        if (shown != edit->text()) edit->setText(shown);
        if (file.exists() && !Prompt::AskDestructive(replaceQuestion(file), this)) return;
        chosen_ = target;
        QDialog::accept();
    }

private:
    QString chosen_;
};

QString run(FileDialog* dialog) {
    if (ShowModal(dialog) != QDialog::Accepted) return {};
    if (!dialog->chosen().isEmpty()) return dialog->chosen();
    const QString path = dialog->selectedFiles().value(0);
    if (dialog->acceptMode() != QFileDialog::AcceptSave || path.isEmpty()) return path;
    // Accepted without a name: the dialog reports the folder it shows.
    if (QFileInfo(path).isDir()) return {};
    return WithFilterExtension(path, dialog->selectedNameFilter());
}

}  // namespace

QStringList FileFilters(FileKind kind) {
    const QString all = QStringLiteral("所有文件 (*)");
    switch (kind) {
        case FileKind::Workbook:
            return {QStringLiteral("Excel 97-2003 工作簿 (*.xls)")};
        case FileKind::Backup:
            // Any file may hold a backup (one renamed or copied from another medium); the
            // restore checks what it holds.
            return {QStringLiteral("帐套备份文件 (*.DAT)"), all};
        case FileKind::Contract:
            break;
    }
    return {all};
}

QString WithFilterExtension(const QString& path, const QString& nameFilter) {
    const QStringList extensions = filterExtensions(nameFilter);
    if (extensions.isEmpty()) return path;
    const qsizetype cut = path.lastIndexOf(u'/') + 1;
    QString name = path.mid(cut);
    while (name.endsWith(u'.') || name.endsWith(u' ')) name.chop(1);
    if (name.isEmpty()) return path;
    for (const QString& e : extensions)
        if (name.size() > e.size() + 1 && name.endsWith(u'.' + e, Qt::CaseInsensitive))
            return path.left(cut) + name;
    return path.left(cut) + name + u'.' + extensions.first();
}

QString ChooseOpenFile(QWidget* parent, FileKind kind, const QString& caption) {
    FileDialog dialog(parent, caption);
    shape(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(FileFilters(kind));
    return run(&dialog);
}

QString ChooseSaveFile(QWidget* parent, FileKind kind, const QString& caption) {
    FileDialog dialog(parent, caption);
    shape(&dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = FileFilters(kind);
    dialog.setNameFilters(filters);
    // Qt's own completion of the name with the extension, so that the file of that name is
    // selected in the list while it is typed.
    dialog.setDefaultSuffix(filterExtensions(filters.first()).value(0));
    return run(&dialog);
}

QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start) {
    FileDialog dialog(parent, caption, start);
    shape(&dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The type box names what is listed as the list's type column names it.
    if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        types->setItemText(0, QStringLiteral("文件夹"));
    return run(&dialog);
}

}  // namespace jxc
