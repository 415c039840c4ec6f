#include "catalog/gui/FileProperties.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

QString PermissionsText(const QFileInfo& info) {
    QString text;
    for (auto [permission, letter] :
         {std::pair{QFileDevice::ReadOwner, 'r'}, std::pair{QFileDevice::WriteOwner, 'w'},
          std::pair{QFileDevice::ExeOwner, 'x'}, std::pair{QFileDevice::ReadGroup, 'r'},
          std::pair{QFileDevice::WriteGroup, 'w'}, std::pair{QFileDevice::ExeGroup, 'x'},
          std::pair{QFileDevice::ReadOther, 'r'}, std::pair{QFileDevice::WriteOther, 'w'},
          std::pair{QFileDevice::ExeOther, 'x'}})
        text += info.permissions().testFlag(permission) ? QLatin1Char(letter) : QLatin1Char('-');
    return text;
}

}  // namespace

void ShowFileProperties(QWidget* owner, const std::string& path) {
    const QFileInfo info(platform::toQString(path));
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dlgFileProperties"));
    dialog.setWindowTitle(QStringLiteral("%1 Properties").arg(info.fileName()));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    const auto row = [form](const QString& caption, const QString& value) {
        auto* label = new QLabel(value);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(caption, label);
    };
    const QLocale locale;
    row(QStringLiteral("Name:"), info.fileName());
    row(QStringLiteral("Folder:"), info.absolutePath());
    row(QStringLiteral("Type:"), QMimeDatabase().mimeTypeForFile(info).comment());
    row(QStringLiteral("Size:"),
        QStringLiteral("%1 (%2 bytes)")
            .arg(locale.formattedDataSize(info.size()), locale.toString(info.size())));
    row(QStringLiteral("Modified:"), locale.toString(info.lastModified(), QLocale::LongFormat));
    row(QStringLiteral("Owner:"), info.owner());
    row(QStringLiteral("Permissions:"), PermissionsText(info));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    platform::ShowModal(&dialog);
}

void ShowPropertiesOfFile(QWidget* owner, const std::string& path) {
    if (path.empty() || !QFileInfo(platform::toQString(path)).isFile())
        return;
    if (!platform::AskFileManager(platform::FileManagerRequest::ShowProperties, platform::toQString(path)))
        ShowFileProperties(owner, path);
}

}  // namespace sv
