#ifndef TESTAPPLICATION_H
#define TESTAPPLICATION_H

#include <QApplication>

#include <memory>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANT_LEAK_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(BREVANT_LEAK_CHECKED)
#define BREVANT_LEAK_CHECKED 1
#endif
#ifdef BREVANT_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

// The application of a test program or of a child program a test starts: headless unless
// the environment names a platform.
//
// Qt 5.15's offscreen platform makes its screen, that screen's QScreen and its cursor while
// the application is constructed and never frees them. What is allocated meanwhile is left
// out of the leak check: suppressing those leaks by their stacks would need full stacks,
// and unwinding every allocation fully makes the sanitized tests ten times slower.
inline std::unique_ptr<QApplication> startTestApplication(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef BREVANT_LEAK_CHECKED
    __lsan_disable();
#endif
    auto application = std::make_unique<QApplication>(argc, argv);
#ifdef BREVANT_LEAK_CHECKED
    __lsan_enable();
#endif
    return application;
}

#endif // TESTAPPLICATION_H
