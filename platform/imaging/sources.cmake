# The image layer's parts that need no image library. The ImageMagick implementation is pw_imaging
# (CMakeLists.txt).
set(PLATFORM_SOURCES
  ImagingErrors.cpp
)
