#pragma once
// NewRecordHold: keeps a record that is being constructed alive while its constructor gives it
// values. Until its maker takes the first reference a new object is held by nothing, so the
// references that storing a value takes to it for a moment would free it when they end. The hold
// counts as one reference for the length of its scope, and leaves the object as it found it: held
// by nothing, for its maker to take.
class SmartObject;
class object_handle;

class NewRecordHold
{
public:
  explicit NewRecordHold(SmartObject* made);
  ~NewRecordHold();
  NewRecordHold(NewRecordHold const&) = delete;
  NewRecordHold& operator=(NewRecordHold const&) = delete;

private:
  object_handle* handle;
};
