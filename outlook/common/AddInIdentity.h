#pragma once

// The add-in's programmatic identifier, by which the import finds it among Outlook's COM add-ins.
namespace AddInIdentity {
inline constexpr char const* kProgId = "Vesk.WexleyAddin";
}
