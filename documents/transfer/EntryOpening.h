#pragma once
// The fetches that open a contact note or a form, shared by the requests that open entries of a
// digital file for a window.
#include "objects/model/xcptref.h"

class DigitalFileAPI;
class SmartObject;

class EntryOpening
{
public:
  static char const* const kFormURL;  // "FormURL"

  // The note at the path (text without contact), locked for the member, with the contact as its
  // child "Contact".
  static xcptref<SmartObject> NoteWithContact(DigitalFileAPI& api, char const* contactID, char const* path);
  // A new object whose value "FormURL" is the address of the form at formPath (an object path
  // whose first two branches, the contact's file and the projects folder, are dropped), opened
  // for the contact and the project. An empty contact or path gives an empty address.
  static xcptref<SmartObject> FormAddress(DigitalFileAPI& api, char const* formPath, char const* contactID,
                                          char const* projectID);
};
