#pragma once
// The interface of the PDF printer driver's library, libcdintf210.so. The library is loaded at run
// time and its functions looked up by these names. "handle" is a driver handle that PDFDriverInit
// returned; flags are 0 or 1; levels and margins are byte values (margins in millimetres). Results
// that report success are 1, failures 0.
#include <cstdint>

class QPagedPaintDevice;

extern "C" {

// The driver of the printer of that name (made on first use); 0 for an empty name.
uint32_t PDFDriverInit(char const* printerName);
// PDFDriverInit as a success flag.
int32_t DriverInit(char const* printerName);
// Forgets the printer's driver; its handle is no longer valid.
int32_t DriverEnd(uint32_t handle);

int32_t SetFileNameOptions(uint32_t handle, int32_t options);
// The file into which each print job drawn in process is written.
int32_t SetDefaultFileName(uint32_t handle, char const* path);
// For the printer "Vesk Digital File": the file into which the jobs that the system's print queue
// spools for it are moved, one at a time, while the file is missing or empty; no job drawn in
// process ever goes there.
int32_t SetSpoolFileName(uint32_t handle, char const* path);
// Where a job goes, as "<printer name>.pdf", while no file name is set.
int32_t SetDefaultDirectory(uint32_t handle, char const* folder);

// The current settings; jobs use the settings last stored by SetDefaultConfig.
int32_t SetFontEmbedding(uint32_t handle, int32_t on);
int32_t SetJPEGCompression(uint32_t handle, int32_t on);
int32_t SetJPegLevel(uint32_t handle, int32_t level);
int32_t SetHorizontalMargin(uint32_t handle, int32_t margin);
int32_t SetVerticalMargin(uint32_t handle, int32_t margin);
int32_t SetDefaultConfig(uint32_t handle);
int32_t GetJPEGCompression(uint32_t handle);
int32_t GetJPegLevel(uint32_t handle);
int32_t GetHorizontalMargin(uint32_t handle);
int32_t GetVerticalMargin(uint32_t handle);

// The class of the windows that the driver's messages are meant for.
int32_t SendMessagesTo(uint32_t handle, char const* windowClass);

// Writes output as the pages of first followed by those of second; output is complete or
// untouched.
int32_t ConcatenateFiles(char const* first, char const* second, char const* output);

// Hands the complete PDF file at path to the printer named device as one job: its copy is written
// where the printer's jobs go and announced, as a job drawn in process is; the file stays.
int32_t PrintFile(char const* device, char const* path);

// The spooler's entry: a new print job for the printer named device, written to output when it is
// given, else where the printer's driver writes its jobs. The caller draws the pages with a
// QPainter, ends the painter and deletes the device, which completes the file; a job deleted
// unfinished leaves no file. Null for an unknown printer or when no file can be written.
QPagedPaintDevice* CreateDCA(char const* driver, char const* device, char const* output, void const* initData);
}
