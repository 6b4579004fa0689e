#include "app/start_up_reading.h"
#include "app/start_up_images.h"
#include "app/start_up_models.h"

StartUpReading::StartUpReading() {
    startReadingStartUpImages();
    startReadingStartUpModels();
}

StartUpReading::~StartUpReading() {
    stopReadingStartUpImages();
    stopReadingStartUpModels();
}
