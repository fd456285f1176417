#include "controls/ImageCollection.h"

#include <QHash>

QString const ImageCollection::kCollectionFolder = QStringLiteral(":/images/");

namespace
{

struct Themed
{
  char const* base;
  char const* icon;
};

// The base names of the 24-, 32- and 48-pixel sets ("contact24.png", "contact32.png", "contact48.png"),
// which also name the 16-pixel images ("contact.png"), each with the theme icon that stands for it.
constexpr Themed kSizedSets[] = {
    {"action", "system-run"},
    {"alignCenter", "format-justify-center"},
    {"alignLeft", "format-justify-left"},
    {"alignRight", "format-justify-right"},
    {"assignedTask", "view-task"},
    {"attach", "mail-attachment"},
    {"attachment", "mail-attachment"},
    {"availableTask", "view-task-add"},
    {"back", "go-previous"},
    {"binder", "folder-documents"},
    {"bold", "format-text-bold"},
    {"calculation", "accessories-calculator"},
    {"cancel", "dialog-cancel"},
    {"cancelProject", "project-development-close"},
    {"chat_request", "im-user"},
    {"claimTask", "mail-mark-task"},
    {"clock", "clock"},
    {"closedProject", "project-development-close-all"},
    {"closedProjectPerpetual", "appointment-recurring"},
    {"closedTask", "task-complete"},
    {"confirmReplace", "dialog-warning"},
    {"connected", "network-connect"},
    {"contact", "x-office-contact"},
    {"contactFolder", "view-pim-contacts"},
    {"contactNote", "view-pim-notes"},
    {"copy", "edit-copy"},
    {"copyAsShared", "emblem-shared"},
    {"crop", "transform-crop"},
    {"cut", "edit-cut"},
    {"dataFolder", "folder-database"},
    {"dead_chat_request", "im-user-offline"},
    {"delete", "edit-delete"},
    {"department", "resource-group"},
    {"details", "view-list-details"},
    {"disconnected", "network-disconnect"},
    {"document", "text-x-generic"},
    {"documents", "document-multiple"},
    {"dollarSign", "view-financial-account-cash"},
    {"editAction", "document-edit"},
    {"editContact", "addressbook-details"},
    {"editFontColor", "format-text-color"},
    {"editPadlockColor", "format-stroke-color"},
    {"editProject", "document-edit"},
    {"editTask", "document-edit"},
    {"editDuviZovi", "document-edit"},
    {"expense", "view-financial-category-expense"},
    {"export", "document-export"},
    {"folder", "folder"},
    {"folderLock", "folder-locked"},
    {"folders", "folder-open"},
    {"form", "x-office-document"},
    {"formsFolder", "folder-templates"},
    {"forwardEmail", "mail-forward"},
    {"forwardTask", "mail-forward"},
    {"group", "system-users"},
    {"hammer", "tools"},
    {"help", "help-contents"},
    {"home", "go-home"},
    {"images", "folder-images"},
    {"import", "document-import"},
    {"inbox", "mail-folder-inbox"},
    {"insertForm", "document-new-from-template"},
    {"insertScan", "document-scan"},
    {"insertToken", "insert-text"},
    {"italic", "format-text-italic"},
    {"key", "document-encrypt"},
    {"lightning", "weather-storm"},
    {"magnifyingGlass", "edit-find"},
    {"mainfolder", "folder-documents"},
    {"mainfolder_closed", "folder"},
    {"mainfolder_open", "folder-open"},
    {"message", "mail-message"},
    {"monitor", "utilities-system-monitor"},
    {"monitorFolder", "folder-chart"},
    {"newAction", "list-add"},
    {"newCalculation", "accessories-calculator"},
    {"newContact", "contact-new"},
    {"newContactNote", "knotes"},
    {"newDepartment", "resource-group-new"},
    {"newExpense", "view-financial-category-expense"},
    {"newFolder", "folder-new"},
    {"newForm", "document-new"},
    {"newGroup", "user-group-new"},
    {"newKey", "document-encrypt"},
    {"newMonitor", "utilities-system-monitor"},
    {"newPadlock", "object-locked"},
    {"newQuery", "edit-find"},
    {"newRelatedContact", "contact-new"},
    {"newReport", "document-new"},
    {"newReportSection", "list-add"},
    {"newSubTask", "view-task-add"},
    {"newTask", "task-new"},
    {"newDuviZovi", "document-new"},
    {"next", "go-next"},
    {"norequests", "mail-read"},
    {"noteAssignedTask", "view-task"},
    {"noteAvailableTask", "view-task-add"},
    {"noteClosedTask", "task-complete"},
    {"noteSuspendedTask", "media-playback-pause"},
    {"noteTaskWithError", "dialog-error"},
    {"noteWaitingTask", "chronometer"},
    {"noteWaitingTaskOnForm", "document-edit"},
    {"office", "applications-office"},
    {"ok", "dialog-ok"},
    {"open", "document-open"},
    {"outbox", "mail-folder-outbox"},
    {"outbox_error", "mail-mark-important"},
    {"paste", "edit-paste"},
    {"pc", "computer"},
    {"performanceManager", "office-chart-line"},
    {"plasma-tv", "video-television"},
    {"print", "document-print"},
    {"printPreview", "document-print-preview"},
    {"priorityBottom", "go-bottom"},
    {"priorityDown", "go-down"},
    {"priorityHigh", "flag-red"},
    {"priorityLow", "flag-green"},
    {"priorityNormal", "flag-yellow"},
    {"priorityTop", "go-top"},
    {"priorityUp", "go-up"},
    {"privateClientSiteFolder", "folder-network"},
    {"project", "project-development"},
    {"projectinRed", "folder-red"},
    {"projectinYellow", "folder-yellow"},
    {"projectPerpetual", "appointment-recurring"},
    {"projectPerpetualWithError", "emblem-error"},
    {"projectTemplate", "project-development-new-template"},
    {"projectWithError", "emblem-error"},
    {"reactivateProject", "view-refresh"},
    {"reactivateTask", "view-refresh"},
    {"redCheck", "checkmark"},
    {"redo", "edit-redo"},
    {"relatedContact", "contact-new"},
    {"rename", "edit-rename"},
    {"replyEmail", "mail-reply-sender"},
    {"replyTask", "mail-reply-sender"},
    {"report", "office-report"},
    {"requests", "mail-unread"},
    {"satellite_dish", "network-wireless"},
    {"save", "document-save"},
    {"search", "edit-find"},
    {"searchAgain", "go-down-search"},
    {"sendEmail", "mail-send"},
    {"server", "network-server"},
    {"setAlias", "user-identity"},
    {"shared", "emblem-shared"},
    {"startProject", "media-playback-start"},
    {"startSubProject", "media-playback-start"},
    {"status", "dialog-information"},
    {"subProject", "view-list-tree"},
    {"subtotal", "gnumeric-autosum"},
    {"suspendedProject", "media-playback-pause"},
    {"suspendedProjectPerpetual", "media-playback-pause"},
    {"suspendedTask", "media-playback-pause"},
    {"taskDependencies", "distribute-graph-directed"},
    {"taskWithError", "dialog-error"},
    {"duviZovi", "view-list-text"},
    {"token", "insert-text"},
    {"transferTask", "mail-forward"},
    {"transferDuviZovi", "mail-forward"},
    {"trashcan", "user-trash"},
    {"underline", "format-text-underline"},
    {"undo", "edit-undo"},
    {"unlocked", "object-unlocked"},
    {"upFolder", "go-up"},
    {"user1Earth", "applications-internet"},
    {"usersInto", "system-users"},
    {"vendor", "view-financial-account-cash"},
    {"waitingTask", "chronometer"},
    {"waitingTaskOnForm", "document-edit"},
    {"whatThis", "help-whatsthis"},
    {"wizard", "tools-wizard"},
    {"workflow", "flow"},
    {"yesToAll", "dialog-ok-apply"},
};

struct Single
{
  char const* name;
  int width;
  int height;
  // Null for a drawing of our own.
  char const* icon;
};

// The images outside the sized sets.
constexpr Single kSingles[] = {
    {"actionPerformed.png", 16, 16, "task-complete"},
    {"bulletedList.png", 16, 16, "format-list-unordered"},
    // Our own drawings: the theme draws an unchecked box as a tick and has no checked one.
    {"checkbox.png", 16, 16, nullptr},
    {"checkboxChecked.png", 16, 16, nullptr},
    {"closedTaskWithError.png", 16, 16, "dialog-error"},
    {"connected_depressed.png", 16, 16, "network-connect"},
    {"daily.png", 16, 16, "view-calendar-day"},
    {"disconnected_depressed.png", 16, 16, "network-disconnect"},
    {"editTolerance.png", 16, 16, "document-edit"},
    {"everyone.png", 16, 16, "system-users"},
    {"graph.png", 16, 16, "office-chart-pie"},
    {"graphCore.png", 16, 16, "office-chart-ring"},
    {"graphOuterRing.png", 16, 16, "office-chart-ring"},
    {"graphPrimaryRing.png", 16, 16, "office-chart-polar"},
    {"inOutAppointment.png", 16, 16, "appointment-new"},
    {"inOutAtLunch.png", 16, 16, "user-away"},
    {"inOutAvailable.png", 16, 16, "user-online"},
    {"inOutDoNotDisturb.png", 16, 16, "user-busy"},
    {"inOutInMeeting.png", 16, 16, "user-busy"},
    {"inOutSick.png", 16, 16, "user-away-extended"},
    {"inOutUnavailable.png", 16, 16, "user-offline"},
    {"inOutVacation.png", 16, 16, "user-away-extended"},
    {"marketplace.png", 16, 16, "applications-internet"},
    {"monthly.png", 16, 16, "view-calendar-month"},
    {"newGraph.png", 16, 16, "office-chart-pie"},
    {"newGraphWedge.png", 16, 16, "office-chart-pie"},
    {"no.png", 16, 16, "dialog-cancel"},
    {"noteTransferTask.png", 16, 16, "mail-forward"},
    {"noToAll.png", 16, 16, "dialog-close"},
    {"numberedList.png", 16, 16, "format-list-ordered"},
    {"overseer.png", 16, 16, "office-chart-bar"},
    // Our own drawing: the padlocks of folders are recoloured from the body's pixel (7, 10), which
    // a theme's icon does not promise to cover.
    {"padlock.png", 16, 16, nullptr},
    {"projectNameChanged.png", 16, 16, "edit-rename"},
    {"properties.png", 16, 16, "document-properties"},
    {"query.png", 16, 16, "edit-find"},
    {"queryFolder.png", 16, 16, "folder-saved-search-symbolic"},
    {"reportSection.png", 16, 16, "office-report"},
    {"requests_depressed.png", 16, 16, "mail-unread"},
    {"scheduledSave.png", 16, 16, "document-save"},
    {"strikeout16x16.png", 16, 16, "format-text-strikethrough"},
    {"transparent.png", 16, 16, nullptr},
    {"Vesk.png", 16, 16, nullptr},
    {"Veskwhite.png", 16, 16, nullptr},
    {"website.png", 16, 16, "internet-web-browser"},
    {"weekly.png", 16, 16, "view-calendar-week"},
    {"noteTransferTask24.png", 24, 24, "mail-forward"},
    {"padlock24.png", 24, 24, "object-locked"},
    {"scheduledSave24.png", 24, 24, "document-save"},
    {"strikeout24x24.png", 24, 24, "format-text-strikethrough"},
    {"about.png", 24, 24, "help-about"},
    {"arrowRight32.png", 32, 32, "arrow-right"},
    {"noteTransferTask32.png", 32, 32, "mail-forward"},
    {"padlock32.png", 32, 32, "object-locked"},
    {"strikeout32x32.png", 32, 32, "format-text-strikethrough"},
    {"connect48.png", 48, 48, "network-connect"},
    {"padlock48.png", 48, 48, "object-locked"},
    {"scheduledSave48.png", 48, 48, "document-save"},
    {"strikeout48x48.png", 48, 48, "format-text-strikethrough"},
    {"addressBook.png", 48, 48, "x-office-address-book"},
    {"user1information.png", 48, 48, "identity"},
    {"folderEdit.png", 48, 48, "folder-new"},
    {"mailAttachment.png", 48, 48, "mail-attachment"},
    {"mailServer.png", 48, 48, "network-server"},
    {"BrantomerePAlogo.png", 199, 108, nullptr},
    {"VerezizLogo.png", 200, 131, nullptr},
    {"logo.png", 76, 55, nullptr},
    {"bigDocSearch.png", 76, 76, "system-search"},
    {"black.png", 1, 1, nullptr},
    {"dayBackground.png", 585, 30, nullptr},
    {"dayBackgroundCurrent.png", 585, 30, nullptr},
    {"dayBackgroundOutOfRange.png", 585, 30, nullptr},
    {"folderTab.png", 270, 88, nullptr},
    {"folderTabTall.png", 326, 88, nullptr},
    {"smallFolderGray.png", 271, 99, nullptr},
    {"quickchat.png", 64, 16, nullptr},
    {"quicksend.png", 64, 16, nullptr},
    {"navigator.png", 15, 15, nullptr},
    {"navigatorHelp.png", 21, 21, nullptr},
    {"ok14x11.png", 14, 11, "checkmark"},
    {"norequests_depressed.png", 10, 13, "mail-read"},
    {"downArrow.png", 9, 5, nullptr},
    {"rightArrow.png", 5, 9, nullptr},
    {"graphWedge.png", 7, 8, nullptr},
    {"newFlare.png", 7, 8, nullptr},
};

std::vector<CollectionImage> makeCollection()
{
  std::vector<CollectionImage> images;
  for (Themed const& set : kSizedSets) {
    QString const base = QString::fromLatin1(set.base);
    QString const icon = QString::fromLatin1(set.icon);
    for (int size : {24, 32, 48})
      images.push_back({base + QString::number(size) + QStringLiteral(".png"), QSize(size, size), icon});
    // Two small images are spelt with a capital letter.
    QString small = base;
    if (small.startsWith(QStringLiteral("projectin")))
      small[7] = QLatin1Char('I');
    images.push_back({small + QStringLiteral(".png"), QSize(16, 16), icon});
  }
  for (Single const& single : kSingles)
    images.push_back({QString::fromLatin1(single.name), QSize(single.width, single.height),
                      single.icon ? QString::fromLatin1(single.icon) : QString()});
  return images;
}

} // namespace

QString CollectionImage::drawingPath() const
{
  if (!themeIcon.isEmpty())
    return QString();
  QString stem = name;
  stem.chop(4);
  return ImageCollection::kCollectionFolder + stem + QStringLiteral(".svg");
}

std::vector<CollectionImage> const& ImageCollection::All()
{
  static std::vector<CollectionImage> const images = makeCollection();
  return images;
}

CollectionImage const* ImageCollection::Find(QString const& name)
{
  static QHash<QString, CollectionImage const*> const byName = [] {
    QHash<QString, CollectionImage const*> index;
    for (CollectionImage const& image : All())
      index.insert(image.name, &image);
    return index;
  }();
  return byName.value(name, nullptr);
}
