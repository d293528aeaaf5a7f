// The page's needle fields: each needle set in the unit its dial shows
// (°F, psi, mph), the simulator's value beside it. The server finds the
// simulator value for a reading by running the needle's own code, so the
// page holds no conversion of its own. A needle whose dial's unit is not
// known is set by the simulator's value alone.
"use strict";

// "gauge01 Tavelin_Oil!Tavelin_Oil.gau", and the window's section where
// another window has a gauge of the same key and kind.
function needleOwnerLabel(gauge, gauges) {
  const name = `${gauge.key} ${gauge.label}`;
  const alike = gauges.filter((g) => g.key === gauge.key && g.label === gauge.label);
  return alike.length > 1 ? `${name} in ${gauge.window}` : name;
}

// What the field moves: the dial's reading where its unit is known, else
// the simulator's value.
function needleScale(needle) {
  return needle.reading_unit
    ? { field: "reading", low: needle.reading_low, high: needle.reading_high, unit: needle.reading_unit }
    : { field: "value", low: needle.low, high: needle.high, unit: needle.value_unit };
}

function needleRow(gauge, index, needle, owner) {
  const scale = needleScale(needle);
  const step = (scale.high - scale.low) / 1000;
  const at = (n) => (scale.field === "reading" ? n.reading : n.value);
  const slider = element("input", {
    type: "range", min: scale.low, max: scale.high, step, value: at(needle),
  });
  const number = element("input", {
    type: "number", step: "any", value: formatNumber(at(needle)), "data-field": scale.field,
  });
  const unit = element("span", { class: "unit", text: scale.unit });
  const simulator = element("span", { class: "simulator-value" });
  const sweep = element("button", { type: "button", text: "sweep" });
  const row = element("div", { class: "needle", "data-gauge": gauge.id, "data-needle": index },
    element("span", { class: "name", text: `${owner}: ${needle.token_label}` }),
    slider, sweep, element("span", { class: "field" }, number, " ", unit), simulator);
  const show = (n) => {
    simulator.textContent = scale.field === "reading"
      ? `simulator value ${formatNumber(n.value)} (${needle.value_unit})` : "";
    if (document.activeElement !== number) number.value = formatNumber(at(n));
    row.dataset.value = n.value;
    row.dataset.reading = n.reading;
    row.dataset.direction = n.direction;
  };
  show(needle);
  const setValue = (value, from) => {
    if (from !== slider) slider.value = value;
    if (from !== number) number.value = formatNumber(value);
    sendNeedle(gauge, index, value, show, scale.field);
  };
  slider.addEventListener("input", () => setValue(Number(slider.value), slider));
  number.addEventListener("change", () => {
    const value = Number(number.value);
    if (number.value !== "" && Number.isFinite(value)) setValue(value, number);
  });
  sweep.addEventListener("click", () => sweepNeedle(scale, setValue));
  row.sweep = () => sweepNeedle(scale, setValue);
  return row;
}

function buildNeedles() {
  const list = $("needles");
  list.replaceChildren();
  for (const gauge of panel.gauges) {
    const owner = needleOwnerLabel(gauge, panel.gauges);
    gauge.needles.forEach((needle, index) => list.append(needleRow(gauge, index, needle, owner)));
  }
  if (!list.children.length) list.append(element("p", { text: "No gauge on this panel has a needle." }));
}
