#pragma once
// The file a picture of the catalog grid is saved to: its format follows the
// filter the user left in the save dialog, and the name gets that format's
// extension when it does not end in it.
#include <string>

namespace sv {

enum class GridPictureFormat { Jpeg, Bitmap };

// The save dialog's filters, counted from 1.
inline constexpr char GridPictureFilter[] =
    "JPEG Image File [*.jpg]|*.jpg|Bitmap Image File [*.bmp]|*.bmp|All Files [*.*]|*.*";
inline constexpr int GridPictureJpegFilter = 1;
inline constexpr int GridPictureBitmapFilter = 2;

// 2 is a bitmap; 1, 3 ("All Files") and anything else a JPEG.
GridPictureFormat GridPictureFormatOf(int filterIndex);
// "shot.png" becomes "shot.png.jpg"; "shot.JPG" stays.
std::string GridPictureFileName(const std::string& chosen, GridPictureFormat format);

}  // namespace sv
