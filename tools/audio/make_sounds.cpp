// Writes every sound of the game into the folder given.
#include <cstdio>
#include <string>

#include "mastering.h"
#include "sounds.h"
#include "wav_file.h"

// Returns 2 for wrong usage and 1 at the first file that cannot be written; files written before
// it stay in the folder.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (const synth::SoundRecipe& recipe : synth::soundCatalogue()) {
        synth::Signal signal = recipe.make();
        // Mastering changes the signal in place, so it has to come before writeWav.
        synth::master(signal, recipe.trimDb);
        const std::string path = folder + "/" + recipe.file;
        if (!synth::writeWav(path, signal)) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
