// The entry point of libvelmora_encoders.so (EncoderLibrary.h).
#include "EncoderLibrary.h"
#include "PdfFile.h"

extern "C" __attribute__((visibility("default"))) const EncoderLibrary* velmoraEncoderLibrary()
{
    static const EncoderLibrary library{encodePdf, startVideo};
    return &library;
}
