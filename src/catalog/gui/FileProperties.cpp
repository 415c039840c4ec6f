/*
 * Shows a file's properties, preferably through the desktop's file manager and otherwise in a
 * modal window built here. ShowPropertiesOfFile makes that choice; ShowFileProperties builds the
 * window from one QFileInfo, a row of caption and value at a time.
 */
#include "catalog/gui/FileProperties.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QVBoxLayout>

#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "platform/gui/StandardButtons.h"

namespace sv {

namespace {

// Builds nine characters in the order owner, group, others, with a dash for each right that is
// missing: mode 754 gives rwxr-xr--.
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
    dialog.setWindowTitle(platform::toQString(
        FormatText(texts::FileProperties_Caption, {platform::toStdString(info.fileName())})));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    // The value can be selected with the mouse, so a path or an owner can be copied out of the
    // window.
    const auto row = [form](const TextKey& caption, const QString& value) {
        auto* label = new QLabel(value);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(Translated(caption), label);
    };
    // Numbers and the date as the user's locale writes them.
    const QLocale locale;
    // The size is given twice, in units of 1024 * 1024 bytes with two decimals and as the exact
    // byte count: 1572864 bytes become 1.50, with the locale's decimal sign, and the full number.
    constexpr double BytesPerMB = 1048576.0;
    row(texts::FileProperties_lblName, info.fileName());
    row(texts::FileProperties_lblFolder, info.absolutePath());
    row(texts::FileProperties_lblType, QMimeDatabase().mimeTypeForFile(info).comment());
    row(texts::FileProperties_lblSize,
        platform::toQString(FormatText(
            texts::FileProperties_SizeValue,
            {platform::toStdString(locale.toString(static_cast<double>(info.size()) / BytesPerMB, 'f', 2)),
             platform::toStdString(locale.toString(info.size()))})));
    row(texts::FileProperties_lblModified, locale.toString(info.lastModified(), QLocale::LongFormat));
    row(texts::FileProperties_lblOwner, info.owner());
    row(texts::FileProperties_lblPermissions, PermissionsText(info));
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    platform::TitleStandardButtons(*buttons);
    // Close has the reject role in a button box, so it arrives as rejected and not as accepted.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog lives on this function's stack, so the call has to last until the window is
    // closed.
    platform::ShowModal(&dialog);
}

void ShowPropertiesOfFile(QWidget* owner, const std::string& path) {
    // isFile() is false for folders and for missing paths, so both end here without a message.
    if (path.empty() || !QFileInfo(platform::toQString(path)).isFile())
        return;
    // A false answer means the request was not taken up, and only then does our own window open.
    if (!platform::AskFileManager(platform::FileManagerRequest::ShowProperties, platform::toQString(path)))
        ShowFileProperties(owner, path);
}

}  // namespace sv
