// One QApplication for the whole test binary, set up as the program sets it up.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "qt/japanese_texts.h"

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);  // also while CTest lists the cases
#ifdef ZARN_TEST_SCALE_FACTOR
    ::setenv("QT_SCALE_FACTOR", ZARN_TEST_SCALE_FACTOR, 1);
#endif
#ifdef ZARN_TEST_AUDIO_DRIVER
    ::setenv("SDL_AUDIODRIVER", ZARN_TEST_AUDIO_DRIVER, 1);  // no sound card needed
#endif
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    zarn::LoadJapaneseTranslations(app);
    zarn::UseJapaneseFonts(app);
    return RUN_ALL_TESTS();
}
