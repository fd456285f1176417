#pragma once
// An exam as a ".ptx" file: the object export text of the exam's tree. Files come from other
// members, so reading one is allow-listed: only plain objects, exams, sections and questions with
// text, number and flag values, within limits of size and depth; anything else is refused whole
// and nothing of it is kept. A file is written through a temporary file renamed over it, so that a
// failed export leaves the old file as it was.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QString>

#include <cstddef>
#include <cstdint>

class SmartManager;
class SmartObject;

namespace ExamFile
{
inline constexpr char const* kExtension = ".ptx";
// The limits of a file that is read.
inline constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;
inline constexpr int kMaxDepth = 16;
inline constexpr size_t kMaxNodes = 200000;

// The exam's export text as the whole content of the file. XException when it cannot be written.
void Write(xcptref<SmartObject> const& exam, QString const& path);

// A new tree, linked nowhere, read from the file into db and named, as name, by the name the file
// gives it. SmartException 17 for a missing file; SmartException 15 ("Bad export file detected.
// Aborting import.") for a damaged, oversized or refused one.
xcptref<SmartObject> Read(SmartManager& db, QString const& path, XString& name);

// Whether a tree holds only what an exam file may hold, within the limits.
bool IsAllowed(xcptref<SmartObject> const& tree);
} // namespace ExamFile
