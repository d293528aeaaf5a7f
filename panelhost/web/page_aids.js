// What helps a designer read the page: the legend of the overlay's colours
// (as the server draws them), the status line that says which panel is
// shown, and the button that puts every window back as the flight starts.
"use strict";

// The overlay's outlines take their colours from the legend too
// (panel.css: --overlay-click-area and the like), so the two never differ.
function buildOverlayLegend(legend) {
  const list = $("overlay-legend");
  list.replaceChildren();
  for (const entry of legend) {
    document.documentElement.style.setProperty(`--overlay-${entry.name}`, entry.colour);
    const mark = element("span", { class: `legend-mark ${entry.mark}` });
    if (entry.mark === "outline") {
      mark.style.border = `${entry.width}px ${entry.dashed ? "dashed" : "solid"} ${entry.colour}`;
    } else {
      mark.textContent = entry.mark === "number" ? "3" : "gauge03";
      mark.style.color = entry.colour;
    }
    list.append(element("li", {}, mark, ` ${entry.meaning}`));
  }
}

// The status of what is shown: after a reload that failed, the panel as it
// was last read, and why it is not the file as it is now.
function panelStatus(generation, loadError) {
  return loadError
    ? `showing the panel as last read; ${loadError}`
    : `loaded (generation ${generation})`;
}

function startResetButton() {
  $("reset-windows").addEventListener("click", async () => {
    try {
      applyState(await api("/api/windows/reset", {}));
    } catch (error) {
      showStatus(error.message);
    }
  });
}
