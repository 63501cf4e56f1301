#pragma once

#include <juce_graphics/juce_graphics.h>

// The window's one palette. Plain constants with internal linkage: every file that includes
// this header holds its own identical copy.
namespace ZRColors
{
const juce::Colour background { 0xFFF6F6F3 };
const juce::Colour panel { 0xFFEEEEEB };
const juce::Colour screenBg { 0xFFFCFCFA };
const juce::Colour ink { 0xFF0A0A08 };
const juce::Colour text { 0xFF0A0A08 };
const juce::Colour textDim { 0xFF787872 };
const juce::Colour border { 0x4D0A0A08 }; // ink at 30 % opacity
const juce::Colour deadTrack { 0xFFCECEC8 };
const juce::Colour knobBody { 0xFFF6F6F3 };
const juce::Colour knobRim { 0xFF0A0A08 };
const juce::Colour accent { 0xFFC8FF35 };
const juce::Colour warning { 0xFFFF3050 };
const juce::Colour knobRed { 0xFFE03450 };
const juce::Colour knobBlue { 0xFF3A6BFF };
const juce::Colour knobGreen { 0xFF35C04A };
const juce::Colour knobPurple { 0xFF7A4FBF };
const juce::Colour knobOrange { 0xFFE08A30 };
const juce::Colour knobYellow { 0xFFE0C030 };
const juce::Colour eqBand1 { 0xFFE03450 };
const juce::Colour eqBand2 { 0xFFE08A30 };
const juce::Colour eqBand3 { 0xFFD8B020 };
const juce::Colour eqBand4 { 0xFF35C04A };
const juce::Colour eqBand5 { 0xFF20A8B8 };
const juce::Colour eqBand6 { 0xFF3A6BFF };
const juce::Colour eqBand7 { 0xFF7A4FBF };
const juce::Colour eqBand8 { 0xFFC8409C };
const juce::Colour meterGreen { 0xFF35C04A };
const juce::Colour meterRed { 0xFFE03450 };
const juce::Colour meterTrack { 0xFFE2E2DE };
const juce::Colour pViolet { 0xFF7A4FBF };

// Accent aliases used by the window and the views; each always equals its source entry.
const juce::Colour p22Cyan = ink;
const juce::Colour pRed = warning;
const juce::Colour p1Green = accent;
const juce::Colour p31Lime = accent;
} // namespace ZRColors
