// The example jet panel that ships in examples/jet_panel.
#pragma once

#include "panel_layout.h"

const PanelLayout& jet_panel();
