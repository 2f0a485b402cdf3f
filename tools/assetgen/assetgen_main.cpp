// icefishing-assetgen OUTDIR: writes every model and texture of the game into OUTDIR.
#include <exception>
#include <iostream>

#include "asset_catalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: icefishing-assetgen OUTDIR\n";
        return 2;
    }
    try {
        assetgen::WriteAssets(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "icefishing-assetgen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
