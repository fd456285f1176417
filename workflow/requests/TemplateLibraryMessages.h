#pragma once
// The requests with which the template selection panel keeps the member's template library on
// the workflow centre. A place in the library is a text of folder names, one per line, the
// department or vendor first.
//
//   InsertTemplateMessage  pastes the item at "Origin" into "Location": a copy, a shared copy
//                          ("Shared") or, after a cut, a move ("Move"); answers done
//   RemoveTemplateMessage  removes the place "Location" (a folder with "Folder", of the vendor
//                          templates with "Vendor") and then, when asked, empties the member's
//                          project clipboard; or removes each place of "Locations", written from
//                          the root of the template tree, whose root says whether it lies in the
//                          vendor templates; answers done, the first failing place ending it
//   ImportTemplateMessage  sends the template read from a file ("Template", held as it is, not
//                          copied), scrambled with "Obfuscate"; answers done. A template the
//                          panel removed meanwhile is refused as a missing one.
//   LoadTemplateMessage    fetches the template at "Location" in the member's name format,
//                          names it after "TemplateName" and answers with it and "Location";
//                          a failure is an error event 1015
//
// Other failures are error events (1000).
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class InsertTemplateMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(InsertTemplateMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(InsertTemplateMessage)

public:
  static constexpr char const* kIsInVendor = "IsInVendor";
  static constexpr char const* kLocation = "Location";
  static constexpr char const* kMove = "Move";
  static constexpr char const* kOrigin = "Origin";
  static constexpr char const* kShared = "Shared";
  static constexpr char const* kWillBeInVendor = "WillBeInVendor";

  void setIsInVendor(bool on) { isInVendorFlag = on; }
  bool isInVendor() const { return isInVendorFlag != 0; }
  void setLocation(char const* place) { location.set(place); }
  XString getLocation() const;
  void setMove(bool on) { move = on; }
  bool willMove() const { return move != 0; }
  void setOrigin(char const* place) { origin.set(place); }
  XString getOrigin() const;
  void setShared(bool on) { shared = on; }
  bool willBeShared() const { return shared != 0; }
  void setWillBeInVendor(bool on) { willBeInVendorFlag = on; }
  bool willBeInVendor() const { return willBeInVendorFlag != 0; }

  void performRequest() override;

private:
  uint8_t isInVendorFlag = 0;
  SmartString location;
  uint8_t move = 0;
  SmartString origin;
  uint8_t shared = 0;
  uint8_t willBeInVendorFlag = 0;
};

class RemoveTemplateMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(RemoveTemplateMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(RemoveTemplateMessage)

public:
  static constexpr char const* kClearProjectClipboard = "ClearProjectClipboard";
  static constexpr char const* kFolder = "Folder";
  static constexpr char const* kLocation = "Location";
  static constexpr char const* kVendor = "Vendor";
  static constexpr char const* kLocations = "Locations";

  void clearProjectClipboard() { clearClipboard = 1; }
  bool shouldClearProjectClipboard() const { return clearClipboard != 0; }
  void setFolder(bool on) { folder = on; }
  bool isFolder() const { return folder != 0; }
  void setLocation(char const* place) { location.set(place); }
  XString getLocation() const;
  // The places, each from the root of the template tree, joined by "~".
  void setLocations(XStringList const& places);
  void setVendor(bool on) { vendor = on; }
  bool isUnderVendor() const { return vendor != 0; }

  void performRequest() override;

private:
  uint8_t clearClipboard = 0;
  uint8_t folder = 0;
  SmartString location;
  uint8_t vendor = 0;
};

class ImportTemplateMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ImportTemplateMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(ImportTemplateMessage)

public:
  static constexpr char const* kDestination = "Destination";
  static constexpr char const* kObfuscate = "Obfuscate";
  static constexpr char const* kTemplate = "Template";
  static constexpr char const* kVendor = "Vendor";

  void setDestination(char const* place) { destination.set(place); }
  XString getDestination() const;
  void setObfuscate(bool on) { obfuscate = on; }
  bool shouldObfuscate() const { return obfuscate != 0; }
  void setTemplate(xcptref<SmartObject> object) { projectTemplate = object; }
  xcptref<SmartObject> getTemplate() const { return projectTemplate; }
  void setVendor(bool on) { vendor = on; }
  bool isVendor() const { return vendor != 0; }

  void performRequest() override;

private:
  SmartString destination;
  uint8_t obfuscate = 0;
  xcptref<SmartObject> projectTemplate;
  uint8_t vendor = 0;
};

class LoadTemplateMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(LoadTemplateMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(LoadTemplateMessage)

public:
  static constexpr char const* kLocation = "Location";
  static constexpr char const* kPending = "Pending";
  static constexpr char const* kTemplateName = "TemplateName";
  static constexpr char const* kVendor = "Vendor";
  static constexpr int32_t kLoadFailedEvent = 1015;

  void setLocation(char const* place) { location.set(place); }
  XString getLocation() const;
  void setPending(bool on) { pending = on; }
  bool isPending() const { return pending != 0; }
  void setTemplateName(char const* name) { templateName.set(name); }
  XString getTemplateName() const;
  void setVendor(bool on) { vendor = on; }
  bool isVendor() const { return vendor != 0; }

  void performRequest() override;

protected:
  virtual void reportError(char const* message);

private:
  SmartString location;
  uint8_t pending = 0;
  SmartString templateName;
  uint8_t vendor = 0;
};
