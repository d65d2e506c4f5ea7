// The front end's demo as its own small program, for the window test and the render benchmark
// (the game's own entry point wires the demo in separately), with the game's art.
#include "content/art/game_art.h"
#include "content/art/game_sounds.h"
#include "samples/front_demo.h"

int main(int argc, char** argv) {
    const ember::front::DemoArt art{
        .addArt = [](ember::render::RenderAssets& assets) { ember::art::AddGameArtFrom(assets, EMBER_CONTENT_DIR); },
        .makeClips = ember::art::SynthesizeShortSounds,
        .makeClip = ember::art::SynthesizeGameSound};
    return ember::front::RunFrontDemo(argc, argv, art);
}
