#pragma once

// The common base of every class whose member functions are called back through a CallBack.
// Only derived classes exist; copying copies nothing.
class XObject
{
public:
  XObject(XObject const&) {}
  XObject& operator=(XObject const&) { return *this; }

protected:
  XObject() = default;
  virtual ~XObject();
};

// The base of the owning containers. The flag marks an object whose destructor has run, so that
// a dangling pointer to a destroyed container can be recognised while debugging.
class XDeletable : public XObject
{
public:
  XDeletable() = default;
  XDeletable(XDeletable const&) = default;
  XDeletable& operator=(XDeletable const&) = default;
  ~XDeletable() override;

  bool isDeleted() const { return deleted; }

private:
  bool deleted = false;
};
