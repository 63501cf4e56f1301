#include "presets/factory/FactoryPresets.h"

// Values are kept exactly as the presets were saved, long digits included: 2.980232e-07f is not 0
// and -0.09999941f is not -0.1f.
const std::array<FactoryPreset, 139> kFactoryPresets { {
    // 0
    { "Init", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 0.0f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 1
    { "Alien 1", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 4.0f }, { "drive", 20.6f }, { "threshold", -9.2f }, { "wetdry", 0.5790001f },
        { "scgain", 2.980232e-07f }, { "attack", 42.8f }, { "release", 25.2f }, { "smoothing", 0.402f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.6720001f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 2
    { "Alien 2", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 4.0f }, { "drive", 7.7f }, { "threshold", -9.2f }, { "wetdry", 1.0f },
        { "scgain", 2.980232e-07f }, { "attack", 42.8f }, { "release", 25.2f }, { "smoothing", 0.9310001f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.6720001f }, { "lforate", 5.0f }, { "lfodepth", 0.445f }, { "lfoshape", 0.0f } } },
    // 3
    { "Alien 3", PresetCategory::Default,
      { { "algorithm", 6.0f }, { "clipsource", 0.0f }, { "drive", 11.2f }, { "threshold", -16.3f }, { "wetdry", 1.0f },
        { "scgain", -20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 0.315f },
        { "outgain", 13.0f }, { "saturation", 0.557f }, { "lforate", 0.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 4
    { "Angry Son", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.384f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 5
    { "Clean Dravex", PresetCategory::Default,
      { { "algorithm", 14.0f }, { "drive", 3.0f }, { "threshold", -1.0f }, { "wetdry", 1.0f }, { "dimension", 0.5f },
        { "outgain", -2.0f } } },
    // 6
    { "Flutter", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", 0.0f }, { "wetdry", 0.563f },
        { "scgain", 20.0f }, { "attack", 0.6f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 8.0f }, { "saturation", 1.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 7
    { "Flutter 2", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -20.7f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 8
    { "Flutter Noise", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -20.7f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 9
    { "Ground Control", PresetCategory::Default,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 20.1f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", -20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 10
    { "Ground Control 2", PresetCategory::Default,
      { { "algorithm", 6.0f }, { "clipsource", 0.0f }, { "drive", 24.4f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", -20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 11
    { "Just Noise and Thats It", PresetCategory::Noise,
      { { "algorithm", 6.0f }, { "clipsource", 0.0f }, { "drive", 27.4f }, { "threshold", -16.3f }, { "wetdry", 1.0f },
        { "scgain", -20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 0.932f },
        { "outgain", 13.0f }, { "saturation", 0.557f }, { "lforate", 0.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 12
    { "Oversaturation", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 0.0f },
        { "outgain", 9.200001f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 13
    { "PRESET1", PresetCategory::Default,
      { { "algorithm", 8.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 1.1f }, { "release", 12.6f }, { "smoothing", 0.19f }, { "dimension", 1.0f },
        { "outgain", 4.2f }, { "lforate", 5.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 14
    { "Separated", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 24.1f }, { "threshold", 0.0f }, { "wetdry", 0.563f },
        { "scgain", 20.0f }, { "attack", 0.6f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 8.0f }, { "saturation", 1.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 15
    { "Spacey 1", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 28.1f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", 2.980232e-07f }, { "attack", 9.999999f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 16
    { "Spacey 2", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 28.1f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", 2.980232e-07f }, { "attack", 9.999999f }, { "release", 80.0f }, { "smoothing", 0.324f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.671f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 17
    { "Tunnel", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 20.7f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 9.200001f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 18
    { "Wacky Brix", PresetCategory::Default,
      { { "algorithm", 8.0f }, { "clipsource", 0.0f }, { "drive", 10.5f }, { "threshold", 0.0f }, { "wetdry", 1.0f },
        { "scgain", -13.6f }, { "attack", 1.0f }, { "release", 2.4f }, { "smoothing", 0.19f }, { "dimension", 0.148f },
        { "outgain", 4.2f }, { "saturation", 0.753f }, { "lforate", 3.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 19
    { "Wavy Noise", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -20.7f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 3.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 20
    { "Wavy Noise 2", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -20.7f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 4.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 21
    { "Weeby", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 17.6f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.384f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 22
    { "Weeby 2", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 24.1f }, { "threshold", 0.0f }, { "wetdry", 0.563f },
        { "scgain", 20.0f }, { "attack", 0.6f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 8.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 23
    { "What Even Is This", PresetCategory::Default,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.384f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 24
    { "White Noise", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -20.7f }, { "wetdry", 1.0f },
        { "scgain", -20.0f }, { "attack", 0.1f }, { "release", 1.0f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 13.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 1.0f }, { "lfoshape", 0.0f } } },
    // 25
    { "A Hint of Saturation", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 1.0f }, { "drive", 0.0f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 0.0f },
        { "outgain", 9.200001f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 26
    { "Another Planet", PresetCategory::Sidechain,
      { { "algorithm", 4.0f }, { "clipsource", 2.0f }, { "drive", 8.5f }, { "threshold", -37.9f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.3f }, { "release", 86.2f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.8790001f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 27
    { "Banger", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 2.0f }, { "drive", 40.0f }, { "threshold", -37.9f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.3f }, { "release", 86.2f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.8790001f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 28
    { "Crushed Sidechain", PresetCategory::Sidechain,
      { { "algorithm", 5.0f }, { "clipsource", 2.0f }, { "drive", 40.0f }, { "threshold", -38.7f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 0.3f }, { "release", 86.2f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.8790001f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 29
    { "Illegible", PresetCategory::Sidechain,
      { { "algorithm", 6.0f }, { "clipsource", 4.0f }, { "drive", 22.3f }, { "threshold", -16.5f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 2.8f }, { "release", 128.3f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.8790001f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 30
    { "In & Out", PresetCategory::Sidechain,
      { { "algorithm", 9.0f }, { "clipsource", 4.0f }, { "drive", 4.9f }, { "threshold", -16.5f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 2.8f }, { "release", 128.3f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 31
    { "Just Another Sidechain", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 1.0f }, { "drive", 0.0f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 2.6f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 0.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 32
    { "Light Crusher", PresetCategory::Sidechain,
      { { "algorithm", 5.0f }, { "clipsource", 4.0f }, { "drive", 40.0f }, { "threshold", -16.5f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 2.8f }, { "release", 128.3f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.8790001f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 33
    { "Oversaturated", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 1.0f }, { "drive", 40.0f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 7.0f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 0.0f },
        { "outgain", 9.200001f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 34
    { "Screamer", PresetCategory::Sidechain,
      { { "algorithm", 8.0f }, { "clipsource", 1.0f }, { "drive", 12.6f }, { "threshold", -0.09999941f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 2.6f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 0.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 35
    { "Toothbrush", PresetCategory::Sidechain,
      { { "algorithm", 6.0f }, { "clipsource", 1.0f }, { "drive", 12.7f }, { "threshold", -0.09999941f }, { "wetdry", 0.36f },
        { "scgain", 20.0f }, { "attack", 2.6f }, { "release", 12.4f }, { "smoothing", 0.0f }, { "dimension", 0.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 36
    { "Tubular", PresetCategory::Sidechain,
      { { "algorithm", 7.0f }, { "clipsource", 4.0f }, { "drive", 40.0f }, { "threshold", -16.5f }, { "wetdry", 1.0f },
        { "scgain", 20.0f }, { "attack", 2.8f }, { "release", 128.3f }, { "smoothing", 0.0f }, { "dimension", 1.0f },
        { "outgain", 3.576279e-07f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 37
    { "Punch In", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 6.0f }, { "threshold", -3.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.1f }, { "dimension", 0.5f },
        { "outgain", 2.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 38
    { "Glass Edge", PresetCategory::Default,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 12.0f }, { "threshold", -8.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.65f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 39
    { "Warm Tape", PresetCategory::Default,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 8.0f }, { "threshold", -4.0f }, { "wetdry", 0.85f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.45f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 40
    { "Cold Steel", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 24.0f }, { "threshold", -12.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -3.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 41
    { "Bouncing Ball", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 14.0f }, { "threshold", -9.0f }, { "wetdry", 0.85f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 3.0f }, { "lfodepth", 0.7f }, { "lfoshape", 0.0f } } },
    // 42
    { "Strobe Light", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 20.0f }, { "threshold", -6.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 5.0f }, { "lfodepth", 1.0f }, { "lfoshape", 3.0f } } },
    // 43
    { "Velvet Crush", PresetCategory::Default,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 16.0f }, { "threshold", -7.0f }, { "wetdry", 0.9f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.78f },
        { "outgain", 0.0f }, { "saturation", 0.6f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 44
    { "Mid Pump", PresetCategory::Default,
      { { "algorithm", 7.0f }, { "clipsource", 0.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 4.0f }, { "lfodepth", 0.5f }, { "lfoshape", 1.0f } } },
    // 45
    { "Glass Shatter", PresetCategory::Default,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 22.0f }, { "threshold", -10.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.2f }, { "dimension", 0.6f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 46
    { "Tube Glow", PresetCategory::Default,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 14.0f }, { "threshold", -3.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.55f },
        { "outgain", 1.0f }, { "saturation", 0.7f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 47
    { "Drop Hit", PresetCategory::Default,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 20.0f }, { "threshold", -8.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 2.0f }, { "release", 40.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 48
    { "Liquid Metal", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 18.0f }, { "threshold", -9.0f }, { "wetdry", 0.92f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.85f },
        { "outgain", 0.0f }, { "saturation", 0.5f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 49
    { "Surface Tension", PresetCategory::Default,
      { { "algorithm", 6.0f }, { "clipsource", 0.0f }, { "drive", 14.0f }, { "threshold", -6.0f }, { "wetdry", 0.95f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.15f }, { "dimension", 0.6f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 50
    { "Foam Edge", PresetCategory::Default,
      { { "algorithm", 8.0f }, { "clipsource", 0.0f }, { "drive", 9.0f }, { "threshold", -4.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.35f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 51
    { "Whisper Bite", PresetCategory::Default,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 4.0f }, { "threshold", -2.0f }, { "wetdry", 0.7f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.55f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 52
    { "Heavy Limbs", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 18.0f }, { "threshold", -10.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.45f },
        { "outgain", -2.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 53
    { "Soft Limit", PresetCategory::Default,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 8.0f }, { "threshold", -1.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.05f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 54
    { "Snare Sit", PresetCategory::Default,
      { { "algorithm", 7.0f }, { "clipsource", 0.0f }, { "drive", 12.0f }, { "threshold", -5.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 3.0f }, { "release", 60.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 1.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 55
    { "808 Body", PresetCategory::Default,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 10.0f }, { "threshold", -3.0f }, { "wetdry", 0.9f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.4f },
        { "outgain", 0.0f }, { "saturation", 0.5f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 56
    { "Vinyl Warmth", PresetCategory::Default,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 6.0f }, { "threshold", -2.0f }, { "wetdry", 0.75f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.2f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.5f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 57
    { "Bus Glue", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 4.0f }, { "threshold", -1.0f }, { "wetdry", 0.6f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.55f },
        { "outgain", 0.0f }, { "saturation", 0.3f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 58
    { "Lo-Fi Hug", PresetCategory::Default,
      { { "algorithm", 8.0f }, { "clipsource", 0.0f }, { "drive", 12.0f }, { "threshold", -7.0f }, { "wetdry", 0.85f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.35f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.45f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 59
    { "Buss Drive", PresetCategory::Default,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 10.0f }, { "threshold", -4.0f }, { "wetdry", 0.85f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.4f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 60
    { "Sat Stage", PresetCategory::Default,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 14.0f }, { "threshold", -6.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.6f },
        { "outgain", 0.0f }, { "saturation", 0.6f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 61
    { "Edgewalker", PresetCategory::Default,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 16.0f }, { "threshold", -7.0f }, { "wetdry", 0.95f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.1f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 62
    { "Cement", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 28.0f }, { "threshold", -14.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -4.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 63
    { "Stage Light", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 0.9f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.6f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 3.0f }, { "lfodepth", 0.4f }, { "lfoshape", 1.0f } } },
    // 64
    { "Echo Chamber", PresetCategory::Default,
      { { "algorithm", 10.0f }, { "clipsource", 0.0f }, { "drive", 8.0f }, { "threshold", -3.0f }, { "wetdry", 0.85f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.2f }, { "dimension", 0.7f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 65
    { "Granite", PresetCategory::Default,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 22.0f }, { "threshold", -10.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -2.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 66
    { "Studio Bus", PresetCategory::Default,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 3.0f }, { "threshold", -1.0f }, { "wetdry", 0.55f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.25f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 67
    { "SC Kick Duck", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 4.0f }, { "drive", 8.0f }, { "threshold", -4.0f }, { "wetdry", 1.0f },
        { "scgain", 12.0f }, { "attack", 1.0f }, { "release", 120.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 68
    { "SC Pump House", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 3.0f }, { "drive", 14.0f }, { "threshold", -8.0f }, { "wetdry", 1.0f },
        { "scgain", 14.0f }, { "attack", 2.0f }, { "release", 180.0f }, { "smoothing", 0.0f }, { "dimension", 0.6f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 69
    { "Glue Compress", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 2.0f }, { "drive", 6.0f }, { "threshold", -3.0f }, { "wetdry", 0.85f },
        { "scgain", 8.0f }, { "attack", 10.0f }, { "release", 120.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.3f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 70
    { "Tight Duck", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 4.0f }, { "drive", 12.0f }, { "threshold", -6.0f }, { "wetdry", 1.0f },
        { "scgain", 15.0f }, { "attack", 0.5f }, { "release", 60.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 71
    { "Wide Pump", PresetCategory::Sidechain,
      { { "algorithm", 2.0f }, { "clipsource", 3.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 1.0f },
        { "scgain", 12.0f }, { "attack", 4.0f }, { "release", 220.0f }, { "smoothing", 0.0f }, { "dimension", 0.85f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 72
    { "Vocal Duck", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 4.0f }, { "drive", 6.0f }, { "threshold", -3.0f }, { "wetdry", 0.9f },
        { "scgain", 10.0f }, { "attack", 8.0f }, { "release", 180.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 73
    { "Bass Carve", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 1.0f }, { "drive", 18.0f }, { "threshold", -10.0f }, { "wetdry", 1.0f },
        { "scgain", 14.0f }, { "attack", 1.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 74
    { "Trance Pump 1/4", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 3.0f }, { "drive", 12.0f }, { "threshold", -6.0f }, { "wetdry", 1.0f },
        { "scgain", 14.0f }, { "attack", 2.0f }, { "release", 160.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 3.0f }, { "lfodepth", 0.6f }, { "lfoshape", 0.0f } } },
    // 75
    { "Trance Pump 1/8", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 3.0f }, { "drive", 14.0f }, { "threshold", -7.0f }, { "wetdry", 1.0f },
        { "scgain", 14.0f }, { "attack", 2.0f }, { "release", 120.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 4.0f }, { "lfodepth", 0.7f }, { "lfoshape", 0.0f } } },
    // 76
    { "Kick Carve", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 4.0f }, { "drive", 16.0f }, { "threshold", -8.0f }, { "wetdry", 1.0f },
        { "scgain", 16.0f }, { "attack", 0.3f }, { "release", 40.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 77
    { "808 Saver", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 4.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 0.95f },
        { "scgain", 14.0f }, { "attack", 0.5f }, { "release", 140.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 78
    { "Lead Glue", PresetCategory::Sidechain,
      { { "algorithm", 2.0f }, { "clipsource", 2.0f }, { "drive", 4.0f }, { "threshold", -2.0f }, { "wetdry", 0.7f },
        { "scgain", 6.0f }, { "attack", 15.0f }, { "release", 140.0f }, { "smoothing", 0.0f }, { "dimension", 0.55f },
        { "outgain", 0.0f }, { "saturation", 0.3f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 79
    { "Sidechain Slap", PresetCategory::Sidechain,
      { { "algorithm", 5.0f }, { "clipsource", 1.0f }, { "drive", 22.0f }, { "threshold", -12.0f }, { "wetdry", 1.0f },
        { "scgain", 16.0f }, { "attack", 0.5f }, { "release", 60.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 80
    { "Pump 1/16", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 3.0f }, { "drive", 16.0f }, { "threshold", -9.0f }, { "wetdry", 1.0f },
        { "scgain", 14.0f }, { "attack", 1.0f }, { "release", 60.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 5.0f }, { "lfodepth", 0.8f }, { "lfoshape", 0.0f } } },
    // 81
    { "Ducked Pad", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 4.0f }, { "drive", 8.0f }, { "threshold", -4.0f }, { "wetdry", 0.85f },
        { "scgain", 10.0f }, { "attack", 14.0f }, { "release", 400.0f }, { "smoothing", 0.0f }, { "dimension", 0.7f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 82
    { "Static Glue", PresetCategory::Sidechain,
      { { "algorithm", 3.0f }, { "clipsource", 2.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 0.85f },
        { "scgain", 10.0f }, { "attack", 12.0f }, { "release", 180.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.5f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 83
    { "SC Bell", PresetCategory::Sidechain,
      { { "algorithm", 6.0f }, { "clipsource", 1.0f }, { "drive", 18.0f }, { "threshold", -9.0f }, { "wetdry", 1.0f },
        { "scgain", 14.0f }, { "attack", 1.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.55f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 84
    { "Spectral Pump", PresetCategory::Sidechain,
      { { "algorithm", 2.0f }, { "clipsource", 3.0f }, { "drive", 12.0f }, { "threshold", -6.0f }, { "wetdry", 0.95f },
        { "scgain", 14.0f }, { "attack", 3.0f }, { "release", 200.0f }, { "smoothing", 0.0f }, { "dimension", 0.8f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 4.0f }, { "lfodepth", 0.4f }, { "lfoshape", 0.0f } } },
    // 85
    { "Trap Sidechain", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 4.0f }, { "drive", 18.0f }, { "threshold", -10.0f }, { "wetdry", 1.0f },
        { "scgain", 16.0f }, { "attack", 0.5f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 86
    { "Drum Glue", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 2.0f }, { "drive", 5.0f }, { "threshold", -2.0f }, { "wetdry", 0.7f },
        { "scgain", 8.0f }, { "attack", 8.0f }, { "release", 100.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.35f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 87
    { "Lift", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 3.0f }, { "drive", 8.0f }, { "threshold", -3.0f }, { "wetdry", 0.85f },
        { "scgain", 10.0f }, { "attack", 6.0f }, { "release", 240.0f }, { "smoothing", 0.0f }, { "dimension", 0.65f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 88
    { "Punch Out", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 4.0f }, { "drive", 14.0f }, { "threshold", -7.0f }, { "wetdry", 1.0f },
        { "scgain", 16.0f }, { "attack", 0.2f }, { "release", 30.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 89
    { "Body Squeeze", PresetCategory::Sidechain,
      { { "algorithm", 7.0f }, { "clipsource", 4.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 0.95f },
        { "scgain", 12.0f }, { "attack", 2.0f }, { "release", 120.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 90
    { "Drum Bus Pump", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 3.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 1.0f },
        { "scgain", 12.0f }, { "attack", 3.0f }, { "release", 160.0f }, { "smoothing", 0.0f }, { "dimension", 0.6f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 91
    { "Inverse Open", PresetCategory::Sidechain,
      { { "algorithm", 2.0f }, { "clipsource", 3.0f }, { "drive", 6.0f }, { "threshold", -3.0f }, { "wetdry", 0.85f },
        { "scgain", 8.0f }, { "attack", 4.0f }, { "release", 180.0f }, { "smoothing", 0.0f }, { "dimension", 0.7f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 92
    { "Vox Out of the Way", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 4.0f }, { "drive", 8.0f }, { "threshold", -4.0f }, { "wetdry", 0.9f },
        { "scgain", 12.0f }, { "attack", 4.0f }, { "release", 240.0f }, { "smoothing", 0.0f }, { "dimension", 0.55f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 93
    { "Drop Switch", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 3.0f }, { "drive", 20.0f }, { "threshold", -12.0f }, { "wetdry", 1.0f },
        { "scgain", 16.0f }, { "attack", 0.5f }, { "release", 60.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 3.0f }, { "lfodepth", 0.5f }, { "lfoshape", 0.0f } } },
    // 94
    { "Tight Glue", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 2.0f }, { "drive", 4.0f }, { "threshold", -2.0f }, { "wetdry", 0.6f },
        { "scgain", 6.0f }, { "attack", 6.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.25f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 95
    { "Pump Reverb", PresetCategory::Sidechain,
      { { "algorithm", 1.0f }, { "clipsource", 3.0f }, { "drive", 8.0f }, { "threshold", -4.0f }, { "wetdry", 0.85f },
        { "scgain", 10.0f }, { "attack", 8.0f }, { "release", 260.0f }, { "smoothing", 0.15f }, { "dimension", 0.75f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 96
    { "Sub Carve", PresetCategory::Sidechain,
      { { "algorithm", 0.0f }, { "clipsource", 1.0f }, { "drive", 24.0f }, { "threshold", -14.0f }, { "wetdry", 1.0f },
        { "scgain", 18.0f }, { "attack", 0.3f }, { "release", 50.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 97
    { "Static Wall", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -30.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -4.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 98
    { "Solar Wind", PresetCategory::Noise,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -25.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.85f },
        { "outgain", 0.0f }, { "saturation", 1.0f }, { "lforate", 4.0f }, { "lfodepth", 0.6f }, { "lfoshape", 0.0f } } },
    // 99
    { "Rocket Engine", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -32.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -4.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 100
    { "Crackle", PresetCategory::Noise,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -22.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 3.0f } } },
    // 101
    { "Hiss", PresetCategory::Noise,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 30.0f }, { "threshold", -20.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.3f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.8f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 102
    { "Glitch Out", PresetCategory::Noise,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 38.0f }, { "threshold", -28.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 2.0f } } },
    // 103
    { "Broken Radio", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 34.0f }, { "threshold", -24.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.4f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 5.0f }, { "lfodepth", 0.8f }, { "lfoshape", 1.0f } } },
    // 104
    { "Steam Vent", PresetCategory::Noise,
      { { "algorithm", 6.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -30.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.7f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 105
    { "Tape Decay", PresetCategory::Noise,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 34.0f }, { "threshold", -22.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.25f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 106
    { "Pink Hiss", PresetCategory::Noise,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -32.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.5f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 107
    { "Granular", PresetCategory::Noise,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 38.0f }, { "threshold", -26.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 5.0f }, { "lfodepth", 1.0f }, { "lfoshape", 2.0f } } },
    // 108
    { "Bit Crush Sim", PresetCategory::Noise,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -36.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -3.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 109
    { "Reset Noise", PresetCategory::Noise,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -30.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 110
    { "Coffee Grinder", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -22.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 4.0f }, { "lfodepth", 0.8f }, { "lfoshape", 1.0f } } },
    // 111
    { "Drum Machine Crash", PresetCategory::Noise,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 38.0f }, { "threshold", -30.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 3.0f }, { "lfodepth", 1.0f }, { "lfoshape", 3.0f } } },
    // 112
    { "Liquid Static", PresetCategory::Noise,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -24.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.85f },
        { "outgain", 0.0f }, { "saturation", 0.7f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 113
    { "Modulator Sweep", PresetCategory::Noise,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 34.0f }, { "threshold", -22.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 4.0f }, { "lfodepth", 0.9f }, { "lfoshape", 0.0f } } },
    // 114
    { "Resonant Hiss", PresetCategory::Noise,
      { { "algorithm", 10.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -26.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.75f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 115
    { "Buzzing Bee", PresetCategory::Noise,
      { { "algorithm", 7.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -28.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.8f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 116
    { "Solar Wind 2", PresetCategory::Noise,
      { { "algorithm", 9.0f }, { "clipsource", 0.0f }, { "drive", 38.0f }, { "threshold", -26.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.7f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 5.0f }, { "lfodepth", 0.5f }, { "lfoshape", 0.0f } } },
    // 117
    { "Vinyl Crackle", PresetCategory::Noise,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 32.0f }, { "threshold", -24.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 6.0f }, { "lfodepth", 0.7f }, { "lfoshape", 1.0f } } },
    // 118
    { "Tinny Phone", PresetCategory::Noise,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -28.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.7f }, { "dimension", 0.5f },
        { "outgain", -6.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 119
    { "Sandstorm", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 38.0f }, { "threshold", -26.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.9f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 120
    { "Glassy Static", PresetCategory::Noise,
      { { "algorithm", 6.0f }, { "clipsource", 0.0f }, { "drive", 34.0f }, { "threshold", -22.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.6f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 121
    { "Pure White", PresetCategory::Noise,
      { { "algorithm", 0.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -36.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 122
    { "Demolition", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -34.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", -6.0f }, { "saturation", 1.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 123
    { "Underwater", PresetCategory::Noise,
      { { "algorithm", 1.0f }, { "clipsource", 0.0f }, { "drive", 38.0f }, { "threshold", -28.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.8f }, { "dimension", 0.8f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 0.0f }, { "lfodepth", 0.0f }, { "lfoshape", 0.0f } } },
    // 124
    { "Lightning Strike", PresetCategory::Noise,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -32.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 6.0f }, { "lfodepth", 1.0f }, { "lfoshape", 3.0f } } },
    // 125
    { "Bug Swarm", PresetCategory::Noise,
      { { "algorithm", 7.0f }, { "clipsource", 0.0f }, { "drive", 36.0f }, { "threshold", -24.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.5f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 5.0f }, { "lfodepth", 0.7f }, { "lfoshape", 0.0f } } },
    // 126
    { "Glitch Storm", PresetCategory::Noise,
      { { "algorithm", 4.0f }, { "clipsource", 0.0f }, { "drive", 40.0f }, { "threshold", -30.0f }, { "wetdry", 1.0f },
        { "scgain", 0.0f }, { "attack", 10.0f }, { "release", 80.0f }, { "smoothing", 0.0f }, { "dimension", 0.7f },
        { "outgain", 0.0f }, { "saturation", 0.0f }, { "lforate", 4.0f }, { "lfodepth", 1.0f }, { "lfoshape", 2.0f } } },
    // 127
    { "Tape / Drum Glue", PresetCategory::Default,
      { { "algorithm", 23.0f }, { "clipsource", 0.0f }, { "drive", 5.0f }, { "threshold", -3.0f }, { "wetdry", 0.65f },
        { "dimension", 0.5f }, { "outgain", -2.0f }, { "smoothing", 0.05f }, { "eqenabled", 0.0f }, { "eq1_freq", 180.0f },
        { "eq1_gain", 0.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 128
    { "Tape / Vocal Body", PresetCategory::Default,
      { { "algorithm", 23.0f }, { "clipsource", 0.0f }, { "drive", 7.0f }, { "threshold", -4.0f }, { "wetdry", 0.4f },
        { "dimension", 0.5f }, { "outgain", -1.0f }, { "smoothing", 0.12f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 160.0f }, { "eq1_gain", -2.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 129
    { "Tape / Bass Anchor", PresetCategory::Default,
      { { "algorithm", 23.0f }, { "clipsource", 0.0f }, { "drive", 9.0f }, { "threshold", -5.0f }, { "wetdry", 0.7f },
        { "dimension", 0.5f }, { "outgain", -3.0f }, { "smoothing", 0.1f }, { "eqenabled", 0.0f }, { "eq1_freq", 90.0f },
        { "eq1_gain", 2.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 130
    { "Velvet / Parallel Drums", PresetCategory::Default,
      { { "algorithm", 26.0f }, { "clipsource", 0.0f }, { "drive", 10.0f }, { "threshold", -5.0f }, { "wetdry", 0.3f },
        { "dimension", 0.5f }, { "outgain", -2.0f }, { "smoothing", 0.15f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 240.0f }, { "eq1_gain", -3.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 131
    { "Velvet / Synth Dust", PresetCategory::Default,
      { { "algorithm", 26.0f }, { "clipsource", 0.0f }, { "drive", 8.0f }, { "threshold", -8.0f }, { "wetdry", 0.55f },
        { "dimension", 0.5f }, { "outgain", -3.0f }, { "smoothing", 0.25f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 2800.0f }, { "eq1_gain", -3.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 132
    { "Rectify / Broken Brass", PresetCategory::Default,
      { { "algorithm", 24.0f }, { "clipsource", 0.0f }, { "drive", 12.0f }, { "threshold", -6.0f }, { "wetdry", 0.4f },
        { "dimension", 0.5f }, { "outgain", -4.0f }, { "smoothing", 0.22f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 180.0f }, { "eq1_gain", -3.0f }, { "eq1_q", 0.707f }, { "lforate", 2.0f }, { "lfodepth", 0.12f } } },
    // 133
    { "Rectify / Chrome Bass", PresetCategory::Default,
      { { "algorithm", 24.0f }, { "clipsource", 0.0f }, { "drive", 8.0f }, { "threshold", -5.0f }, { "wetdry", 0.35f },
        { "dimension", 0.5f }, { "outgain", -3.0f }, { "smoothing", 0.12f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 140.0f }, { "eq1_gain", -2.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 134
    { "Plasma / Circuit Choir", PresetCategory::Default,
      { { "algorithm", 25.0f }, { "clipsource", 0.0f }, { "drive", 9.0f }, { "threshold", -7.0f }, { "wetdry", 0.35f },
        { "dimension", 0.5f }, { "outgain", -4.0f }, { "smoothing", 0.25f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 3200.0f }, { "eq1_gain", -4.0f }, { "eq1_q", 0.707f }, { "lforate", 3.0f }, { "lfodepth", 0.12f } } },
    // 135
    { "Plasma / Mutant Percussion", PresetCategory::Default,
      { { "algorithm", 25.0f }, { "clipsource", 0.0f }, { "drive", 16.0f }, { "threshold", -8.0f }, { "wetdry", 0.25f },
        { "dimension", 0.5f }, { "outgain", -4.0f }, { "smoothing", 0.15f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 320.0f }, { "eq1_gain", -3.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 136
    { "Tube / Mix Warmth", PresetCategory::Default,
      { { "algorithm", 3.0f }, { "clipsource", 0.0f }, { "drive", 3.0f }, { "threshold", -2.0f }, { "wetdry", 0.25f },
        { "dimension", 0.5f }, { "outgain", -1.0f }, { "smoothing", 0.03f }, { "eqenabled", 0.0f }, { "eq1_freq", 800.0f },
        { "eq1_gain", 0.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 137
    { "Atan / Snare Focus", PresetCategory::Default,
      { { "algorithm", 2.0f }, { "clipsource", 0.0f }, { "drive", 8.0f }, { "threshold", -5.0f }, { "wetdry", 0.55f },
        { "dimension", 0.5f }, { "outgain", -2.0f }, { "smoothing", 0.08f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 1900.0f }, { "eq1_gain", 2.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
    // 138
    { "Diode / Air Texture", PresetCategory::Default,
      { { "algorithm", 5.0f }, { "clipsource", 0.0f }, { "drive", 6.0f }, { "threshold", -4.0f }, { "wetdry", 0.25f },
        { "dimension", 0.5f }, { "outgain", -2.0f }, { "smoothing", 0.06f }, { "eqenabled", 1.0f }, { "eq1_on", 1.0f },
        { "eq1_freq", 6500.0f }, { "eq1_gain", 2.0f }, { "eq1_q", 0.707f }, { "lforate", 0.0f }, { "lfodepth", 0.0f } } },
} };
