// Program entry: kelvane [--help | --version] [ROM].
#include "app/lancement.h"

int main(int argc, char** argv) { return kelvane::app::lancer(argc, argv); }
