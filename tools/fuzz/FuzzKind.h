#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// One kind of file the plug-in reads from outside: its name on the command line, the
// extension its files carry and the form its bytes take, which decides the mutations that
// fit it. The loader for each kind lives in FuzzRig.
struct FuzzKind
{
    enum class Form
    {
        xml,          // one XML document as text (presets, tables, clipboard text, settings)
        stateBinary,  // the framework's binary wrapper around the state's XML, as a host keeps it
        zip           // a whole-state preset archive holding one XML document
    };

    const char* name;
    const char* extension;
    Form form;
    const char* about;

    bool isSettings() const noexcept;
};

// Every kind, in the order the summary lists them.
const std::vector<FuzzKind>& fuzzKinds();

// The kind named so, or null.
const FuzzKind* findFuzzKind (const juce::String& name);
