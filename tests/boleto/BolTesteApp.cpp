// A GUI application for the tests that paint text (the "Erro" barcode image).
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {
class AmbienteQt : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char nome[] = "test_boleto_engine";
            static char* argv[] = {nome, nullptr};
            qputenv("QT_QPA_PLATFORM", "offscreen");
            app_ = new QGuiApplication(argc, argv);
        }
    }
    void TearDown() override { delete app_; app_ = nullptr; }

private:
    QGuiApplication* app_ = nullptr;
};

[[maybe_unused]] ::testing::Environment* const kAmbiente = ::testing::AddGlobalTestEnvironment(new AmbienteQt);
}  // namespace
