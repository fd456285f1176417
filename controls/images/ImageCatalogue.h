#pragma once
// The names and sizes of the images that the control library's collection holds. The generator of the
// placeholder pictures and the tests read this one list.
#include <string>
#include <vector>

struct CatalogueImage
{
  std::string name;
  int width;
  int height;
};

inline std::vector<CatalogueImage> ImageCatalogue()
{
  // Each has a 24-, 32- and 48-pixel image ("contact24.png") and a 16-pixel one ("contact.png").
  static char const* const sized[] = {
    "action", "alignCenter", "alignLeft", "alignRight", "assignedTask", "attach", "attachment",
    "availableTask", "back", "binder", "bold", "calculation", "cancel", "cancelProject", "chat_request",
    "claimTask", "clock", "closedProject", "closedProjectPerpetual", "closedTask", "confirmReplace",
    "connected", "contact", "contactFolder", "contactNote", "copy", "copyAsShared", "crop", "cut",
    "dataFolder", "dead_chat_request", "delete", "department", "details", "disconnected", "document",
    "documents", "dollarSign", "editAction", "editContact", "editFontColor", "editPadlockColor",
    "editProject", "editTask", "editDuviZovi", "expense", "export", "folder", "folderLock", "folders",
    "form", "formsFolder", "forwardEmail", "forwardTask", "group", "hammer", "help", "home", "images",
    "import", "inbox", "insertForm", "insertScan", "insertToken", "italic", "key", "lightning",
    "magnifyingGlass", "mainfolder", "mainfolder_closed", "mainfolder_open", "message", "monitor",
    "monitorFolder", "newAction", "newCalculation", "newContact", "newContactNote", "newDepartment",
    "newExpense", "newFolder", "newForm", "newGroup", "newKey", "newMonitor", "newPadlock", "newQuery",
    "newRelatedContact", "newReport", "newReportSection", "newSubTask", "newTask", "newDuviZovi", "next",
    "norequests", "noteAssignedTask", "noteAvailableTask", "noteClosedTask", "noteSuspendedTask",
    "noteTaskWithError", "noteWaitingTask", "noteWaitingTaskOnForm", "office", "ok", "open", "outbox",
    "outbox_error", "padlock", "paste", "pc", "performanceManager", "plasma-tv", "print", "printPreview",
    "priorityBottom", "priorityDown", "priorityHigh", "priorityLow", "priorityNormal", "priorityTop",
    "priorityUp", "privateClientSiteFolder", "project", "projectinRed", "projectinYellow",
    "projectPerpetual", "projectPerpetualWithError", "projectTemplate", "projectWithError",
    "reactivateProject", "reactivateTask", "redCheck", "redo", "relatedContact", "rename", "replyEmail",
    "replyTask", "report", "requests", "satellite_dish", "save", "search", "searchAgain", "sendEmail",
    "server", "setAlias", "shared", "startProject", "startSubProject", "status", "subProject", "subtotal",
    "suspendedProject", "suspendedProjectPerpetual", "suspendedTask", "taskDependencies", "taskWithError",
    "duviZovi", "token", "transferTask", "transferDuviZovi", "trashcan", "underline", "undo", "unlocked",
    "upFolder", "user1Earth", "usersInto", "vendor", "waitingTask", "waitingTaskOnForm", "whatThis",
    "wizard", "workflow", "yesToAll"};
  // Base names whose 16-pixel image is spelt otherwise.
  auto small = [](std::string const& base) {
    if (base == "projectinRed")
      return std::string("projectInRed");
    if (base == "projectinYellow")
      return std::string("projectInYellow");
    return base;
  };
  static char const* const more16[] = {
    "actionPerformed", "bulletedList", "checkbox", "checkboxChecked", "closedTaskWithError",
    "connected_depressed", "daily", "disconnected_depressed", "editTolerance", "everyone", "graph",
    "graphCore", "graphOuterRing", "graphPrimaryRing", "inOutAppointment", "inOutAtLunch",
    "inOutAvailable", "inOutDoNotDisturb", "inOutInMeeting", "inOutSick", "inOutUnavailable",
    "inOutVacation", "marketplace", "monthly", "newGraph", "newGraphWedge", "no", "noteTransferTask",
    "noToAll", "numberedList", "projectNameChanged", "properties", "query", "queryFolder", "reportSection",
    "requests_depressed", "scheduledSave", "strikeout16x16", "transparent", "Vesk", "Veskwhite", "website",
    "weekly"};
  static char const* const more24[] = {"noteTransferTask24", "scheduledSave24", "strikeout24x24", "about"};
  static char const* const more32[] = {"arrowRight32", "noteTransferTask32", "strikeout32x32"};
  static char const* const more48[] = {"connect48", "scheduledSave48", "strikeout48x48", "addressBook",
                                       "folderEdit", "mailAttachment", "mailServer"};

  std::vector<CatalogueImage> images;
  for (char const* base : sized) {
    for (int size : {24, 32, 48})
      images.push_back({base + std::to_string(size) + ".png", size, size});
    images.push_back({small(base) + ".png", 16, 16});
  }
  for (auto [names, size] : {std::pair{std::vector<char const*>(std::begin(more16), std::end(more16)), 16},
                             {std::vector<char const*>(std::begin(more24), std::end(more24)), 24},
                             {std::vector<char const*>(std::begin(more32), std::end(more32)), 32},
                             {std::vector<char const*>(std::begin(more48), std::end(more48)), 48}})
    for (char const* name : names)
      images.push_back({std::string(name) + ".png", size, size});
  std::vector<CatalogueImage> const others = {
    {"BrantomerePAlogo.png", 199, 108}, {"VerezizLogo.png", 200, 131}, {"logo.png", 76, 55},
    {"bigDocSearch.png", 76, 76}, {"black.png", 1, 1}, {"dayBackground.png", 585, 30},
    {"dayBackgroundCurrent.png", 585, 30}, {"dayBackgroundOutOfRange.png", 585, 30},
    {"folderTab.png", 270, 88}, {"folderTabTall.png", 326, 88}, {"smallFolderGray.png", 271, 99},
    {"quickchat.png", 64, 16}, {"quicksend.png", 64, 16}, {"navigator.png", 15, 15},
    {"navigatorHelp.png", 21, 21}, {"ok14x11.png", 14, 11}, {"norequests_depressed.png", 10, 13},
    {"downArrow.png", 9, 5}, {"rightArrow.png", 5, 9}, {"graphWedge.png", 7, 8}, {"newFlare.png", 7, 8}};
  images.insert(images.end(), others.begin(), others.end());
  return images;
}
