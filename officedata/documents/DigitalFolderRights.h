#pragma once
// DigitalFolderRights: the member's rights on one padlock, as the store compiles them from the
// padlocks' keys: the padlock's identifier and the rights word.
//
// The rights word, which a padlock key also holds: bit 0 Administrative, bit 1 Visible, bit 2
// Read, bit 3 a fourth right that nothing tests, bit 4 Delete, bit 5 Add, bit 6 Edit.
#include <cstdint>

class DigitalFolderRights
{
public:
  static constexpr uint32_t kAdministrative = 1u << 0;
  static constexpr uint32_t kVisible = 1u << 1;
  static constexpr uint32_t kRead = 1u << 2;
  static constexpr uint32_t kFourth = 1u << 3;
  static constexpr uint32_t kDelete = 1u << 4;
  static constexpr uint32_t kAdd = 1u << 5;
  static constexpr uint32_t kEdit = 1u << 6;

  explicit DigitalFolderRights(uint32_t padlockID = 0, uint32_t rights = 0)
    : padlockID(padlockID), rights(rights)
  {
  }

  uint32_t getPadlockID() const { return padlockID; }
  uint32_t getRights() const { return rights; }
  void setRights(uint32_t word) { rights = word; }

  bool getAdminRights() const { return (rights & kAdministrative) != 0; }
  bool getVisibleRights() const { return (rights & kVisible) != 0; }
  bool getReadRights() const { return (rights & kRead) != 0; }
  bool getDeleteRights() const { return (rights & kDelete) != 0; }
  bool getAddRights() const { return (rights & kAdd) != 0; }
  bool getEditRights() const { return (rights & kEdit) != 0; }

private:
  uint32_t padlockID;
  uint32_t rights;
};
