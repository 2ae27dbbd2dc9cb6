// Program entry: the main window, the hidden about window, the event loop.
#include "platform/forms/application.h"
#include "ui/fenetre_apropos.h"
#include "ui/main.h"

int main(int argc, char** argv) {
    kelvane::forms::Application->Initialize(argc, argv);
    kelvane::forms::Application->CreateForm(Kelvane);
    kelvane::forms::Application->CreateForm(apropos);
    kelvane::forms::Application->Run();
    return 0;
}
