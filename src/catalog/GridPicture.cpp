/*
 * Turns the save dialog's filter into a picture format, whose extension then completes the chosen
 * name.
 */
#include "catalog/GridPicture.h"

#include "formats/dispatch/FileDispatch.h"

namespace sv {

GridPictureFormat GridPictureFormatOf(int filterIndex) {
    return filterIndex == GridPictureBitmapFilter ? GridPictureFormat::Bitmap : GridPictureFormat::Jpeg;
}

std::string GridPictureFileName(const std::string& chosen, GridPictureFormat format) {
    const char* extension = format == GridPictureFormat::Bitmap ? ".bmp" : ".jpg";
    // Only the exact extension counts, so a JPEG named "a.jpeg" becomes "a.jpeg.jpg".
    return LowerCaseExtension(chosen) == extension ? chosen : chosen + extension;
}

}  // namespace sv
