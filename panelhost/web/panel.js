// The page of panelhost serve. The server runs the panel's modules; this page
// only shows what it is told and sends the designer's clicks and needle values
// back. The API is described in panelhost/README.md, "panelhost serve".
"use strict";

const POLL_INTERVAL_MS = 250;
const SWEEP_SECONDS = 4;

let panel = null;       // the last /api/panel document
let lastLog = 0;        // the sequence number of the newest log entry shown
let polling = false;

const $ = (id) => document.getElementById(id);

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === "class") node.className = value;
    else if (key === "text") node.textContent = value;
    else if (key.startsWith("data-")) node.setAttribute(key, value);
    else node[key] = value;
  }
  for (const child of children) node.append(child);
  return node;
}

// The server is reading the panel: it answers at once, but has no panel to
// show or change yet.
class PanelLoading extends Error {}

async function api(path, body) {
  const options = body === undefined ? {} : {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  };
  const response = await fetch(path, options);
  const answer = await response.json();
  if (response.status === 503 && answer.loading) throw new PanelLoading(answer.error);
  if (!response.ok) throw new Error(answer.error || response.statusText);
  return answer;
}

function showStatus(text) {
  $("status").textContent = text;
}

let loadingSince = null;  // when the page first found the panel loading

// The banner that stands for the panel while the server reads it; null
// takes it away.
function showLoading(message) {
  const banner = $("loading");
  banner.hidden = message === null;
  if (message === null) {
    loadingSince = null;
    delete document.body.dataset.loading;
    return;
  }
  loadingSince ??= performance.now();
  const seconds = Math.floor((performance.now() - loadingSince) / 1000);
  banner.textContent = `${message[0].toUpperCase()}${message.slice(1)} (${seconds} s so far).`;
  document.body.dataset.loading = "1";
}

// ---- building the page from /api/panel

function findingText(finding) {
  const also = finding.also && finding.also.length
    ? ` (also on line${finding.also.length > 1 ? "s" : ""} ${finding.also.map((p) => p.line).join(", ")})` : "";
  return (finding.line ? `panel.cfg:${finding.line}: ` : "") + finding.text + also;
}

// The served document (the panel report, the session's state, the pictures)
// as the page draws it: each window with its box on the screen and its
// findings, each gauge with its box inside its window, its mouse areas and
// its needles' ranges and values.
function viewOf(doc) {
  const report = doc.report;
  const finding = (f) => ({ line: f.line, column: f.column, severity: f.severity, text: f.message, kind: f.kind, also: f.also });
  const windows = report.windows.map((w, index) => ({
    index, section: w.section, number: w.number, ident: w.ident,
    ident_label: w.ident_written === null ? `${w.ident_label}, assumed` : w.ident_label,
    title: w.title || "", loaded: w.loaded, box: w.on_screen || { x: 0, y: 0, width: 0, height: 0 },
    visible: doc.state.windows[index].open, picture: doc.pictures.windows[index], gauges: w.gauges,
    overlay: doc.overlay ? doc.overlay[index] : null,
    findings: report.findings.filter((f) => f.window === w.section && f.gauge === null).map(finding),
  }));
  const gauges = report.gauges.map((g) => {
    const win = windows.find((w) => w.section === g.window && w.loaded);
    const screen = g.on_screen || { x: 0, y: 0, width: 1, height: 1 };
    const state = doc.state.gauges[g.id];
    return {
      id: g.id, key: g.key, line: g.line, label: g.label, parameters: g.parameters, window: g.window,
      box: { x: screen.x - win.box.x, y: screen.y - win.box.y, width: screen.width, height: screen.height },
      running: state.state === "running", fault: state.failure, bitmap: g.bitmap,
      picture: doc.pictures.gauges[g.id],
      findings: report.findings.filter((f) => f.gauge === g.id).map(finding),
      rects: g.areas.map((a) => ({ ...a, event: a.event })), hits: g.hits,
      needles: g.needles.map((n, i) => ({ ...n, ...state.needles[i] })),
    };
  });
  return {
    generation: doc.generation, load_error: doc.load_error, config: report.panel, screen: report.screen,
    stacking: report.stacking, windows, gauges, log: doc.log,
    findings: report.findings.filter((f) => f.window === null && f.gauge === null).map(finding),
  };
}

function buildGauge(gauge) {
  const box = gauge.box;
  const node = element("div", {
    class: "gauge",
    "data-gauge": gauge.id,
    "data-label": gauge.label,
    "data-parameters": gauge.parameters === null ? "" : gauge.parameters,
  });
  node.style.left = `${box.x}px`;
  node.style.top = `${box.y}px`;
  node.style.width = `${box.width}px`;
  node.style.height = `${box.height}px`;
  if (!gauge.running) {
    node.classList.add(gauge.fault ? "faulted" : "missing");
    node.title = gauge.label;
  } else {
    node.append(element("img", { src: gauge.picture, alt: gauge.label, draggable: false }));
  }
  if (gauge.rects.some((r) => r.clickable)) node.classList.add("clickable");
  const sx = box.width / Math.max(1, gauge.bitmap.width);
  const sy = box.height / Math.max(1, gauge.bitmap.height);
  // The mouse rectangles' outlines; their labels are the window's overlay.
  for (const rect of gauge.rects) {
    const r = element("div", {
      class: `rect ${rect.kind}${rect.clickable ? " clickable" : ""}${rect.covered ? " covered" : ""}`,
    });
    r.style.left = `${rect.x * sx}px`;
    r.style.top = `${rect.y * sy}px`;
    r.style.width = `${rect.width * sx}px`;
    r.style.height = `${rect.height * sy}px`;
    node.append(r);
  }
  const findings = gauge.findings.concat(gauge.fault ? [{ severity: "error", text: gauge.fault, line: gauge.line }] : []);
  if (findings.length) {
    const worst = findings.some((f) => f.severity === "error") ? "error" : "warning";
    node.append(element("span", {
      class: `badge ${worst}`,
      text: "!",
      title: findings.map(findingText).join("\n"),
    }));
  }
  node.addEventListener("click", (event) => clickGauge(gauge, node, event));
  node.addEventListener("mousemove", (event) => hoverGauge(gauge, node, event));
  node.addEventListener("mouseleave", () => { $("tooltip").hidden = true; });
  return node;
}

function buildWindow(win, z) {
  const node = element("div", {
    class: "window",
    id: `window-${win.index}`,
    "data-section": win.section,
    "data-ident": win.ident === null ? "" : win.ident,
  });
  node.style.left = `${win.box.x}px`;
  node.style.top = `${win.box.y}px`;
  node.style.width = `${win.box.width}px`;
  node.style.height = `${win.box.height}px`;
  node.style.zIndex = z;
  node.hidden = !win.visible;
  node.append(element("img", { class: "background", src: win.picture, alt: "", draggable: false }));
  const title = element("div", { class: "title", text: win.title || win.section });
  if (win.findings.length) {
    title.append(element("span", {
      class: "badge", text: " !", title: win.findings.map(findingText).join("\n"),
    }));
  }
  node.append(title);
  for (const id of win.gauges) node.append(buildGauge(panel.gauges[id]));
  if (win.overlay) buildOverlay(node, win.overlay, win.box);
  return node;
}

// The overlay's labels as the server placed them (the rule the pictures
// keep), and the key of those that found no place beside their gauges.
const LABEL_FONT = 'bold 9px "DejaVu Sans", sans-serif';
const KEY_ROW_PX = 13;
const measure = document.createElement("canvas").getContext("2d");

function buildOverlay(node, overlay, box) {
  measure.font = LABEL_FONT;
  for (const label of overlay.labels) {
    const span = element("span", {
      class: `overlay-label${label.number ? " number" : ""}`, text: label.text,
    });
    span.style.left = `${label.x}px`;
    span.style.top = `${label.y}px`;
    span.style.width = `${label.width}px`;
    span.style.height = `${label.height}px`;
    if (!label.number) span.style.color = label.colour;
    // A font wider than the one the places were found for is narrowed to
    // its place, never cut off.
    const needed = measure.measureText(label.text).width + 4;
    if (needed > label.width) span.style.transform = `scaleX(${label.width / needed})`;
    node.append(span);
  }
  if (!overlay.key.length) return;
  const key = element("ol", { class: "overlay-key" });
  for (const entry of overlay.key) {
    const item = element("li", { text: entry.text });
    item.style.color = entry.colour;
    key.append(item);
  }
  // Below the window, or above its title where the screen ends first.
  const keyHeight = overlay.key.length * KEY_ROW_PX + 8;
  if (box.y + box.height + keyHeight > panel.screen.height) key.classList.add("above");
  node.append(key);
}

function buildViewMenu() {
  const menu = $("view-menu");
  menu.replaceChildren();
  for (const win of panel.windows) {
    const box = element("input", { type: "checkbox", checked: win.visible, disabled: !win.loaded });
    box.dataset.window = win.index;
    box.addEventListener("change", async () => {
      try {
        applyState(await api("/api/window", { window: win.index, visible: box.checked }));
      } catch (error) {
        showStatus(error.message);
      }
    });
    const label = element("label", {}, box, ` ${win.title || win.section} `,
      element("span", { class: "ident", text: win.ident_label ? `(${win.ident_label})` : "(no ident)" }));
    const item = element("li", { class: win.loaded ? "" : "never", title: win.findings.map(findingText).join("\n") }, label);
    menu.append(item);
  }
}

function formatNumber(value) {
  return Math.abs(value) >= 1000 ? value.toFixed(0) : value.toFixed(2);
}

function buildFindings() {
  const list = $("findings");
  list.replaceChildren();
  const all = [...panel.findings];
  for (const win of panel.windows) all.push(...win.findings.map((f) => ({ ...f, where: win.section })));
  for (const g of panel.gauges) {
    all.push(...g.findings.map((f) => ({ ...f, where: `${g.key} ${g.label}` })));
    if (g.fault) all.push({ severity: "error", line: g.line, text: g.fault, where: `${g.key} ${g.label}` });
  }
  for (const f of all)
    list.append(element("li", { class: f.severity, text: (f.where ? `${f.where}: ` : "") + findingText(f) }));
  if (!all.length) list.append(element("li", { text: "Nothing found." }));
}

function appendLog(entries) {
  const log = $("log");
  for (const entry of entries) {
    if (entry.sequence <= lastLog) continue;
    lastLog = entry.sequence;
    const item = element("li", {
      class: `kind-${entry.kind}`, text: entry.text,
      "data-kind": entry.kind, "data-event": entry.event, "data-value": entry.value,
      "data-gauge": entry.gauge,
    });
    log.append(item);
  }
  log.scrollTop = log.scrollHeight;
}

// The screen is swapped in once the new pictures are decoded, so that a
// reading of the panel after an edit never flashes.
async function build(document_) {
  panel = viewOf(document_);
  $("config").textContent = panel.config;
  const error = $("load-error");
  error.hidden = !panel.load_error;
  error.textContent = panel.load_error ? `The panel could not be reloaded: ${panel.load_error}` : "";
  const screen = $("screen");
  screen.style.width = `${panel.screen.width}px`;
  screen.style.height = `${panel.screen.height}px`;
  const windows = panel.stacking.map((index, z) => buildWindow(panel.windows[index], z + 1));
  await Promise.all(windows.flatMap((w) => [...w.querySelectorAll("img")])
    .map((img) => img.decode().catch(() => {})));
  screen.replaceChildren(...windows);
  buildViewMenu();
  buildNeedles();
  buildOverlayLegend(document_.overlay_legend);
  buildFindings();
  $("log").replaceChildren();
  lastLog = 0;
  appendLog(panel.log);
  document.body.dataset.generation = panel.generation;
  window.dispatchEvent(new CustomEvent("panel-built", { detail: document_ }));
}

// ---- what changes while the panel is used

function applyState(state) {
  if (panel && state.generation !== panel.generation) return reload();
  state.state.windows.forEach(({ open }, index) => {
    const node = $(`window-${index}`);
    if (node) node.hidden = !open;
    const box = document.querySelector(`#view-menu input[data-window="${index}"]`);
    if (box) box.checked = open;
    if (panel) panel.windows[index].visible = open;
  });
  // A gauge whose code failed since the page was built is rebuilt as stopped.
  if (panel && state.state.gauges.some((g, id) => (g.state === "running") !== panel.gauges[id].running))
    return reload();
  appendLog(state.log);
  const error = $("load-error");
  error.hidden = !state.load_error;
  if (state.load_error) error.textContent = `The panel could not be reloaded: ${state.load_error}`;
  showStatus(panelStatus(state.generation, state.load_error));
}

async function reload() {
  try {
    const document_ = await api("/api/panel");
    // Edit mode may hold a reading back (editor.js).
    if (typeof editorDefers === "function" && editorDefers(document_)) return;
    await build(document_);
    showLoading(null);
    showStatus(panelStatus(panel.generation, panel.load_error));
  } catch (error) {
    if (!(error instanceof PanelLoading)) showStatus(`cannot reach panelhost: ${error.message}`);
    else if (!panel) showLoading(error.message);
    else showStatus(error.message);
  }
}

// Until the panel is there, each poll asks for it whole.
async function poll() {
  if (polling) return;
  polling = true;
  try {
    if (!panel) await reload();
    else applyState(await api(`/api/state?after=${lastLog}`));
  } catch (error) {
    showStatus(error instanceof PanelLoading ? error.message : `cannot reach panelhost: ${error.message}`);
  } finally {
    polling = false;
  }
}

function gaugePoint(gauge, node, event) {
  const bounds = node.getBoundingClientRect();
  const fx = Math.min(1, Math.max(0, (event.clientX - bounds.left) / bounds.width));
  const fy = Math.min(1, Math.max(0, (event.clientY - bounds.top) / bounds.height));
  return { fx, fy, x: fx * gauge.bitmap.width, y: fy * gauge.bitmap.height };
}

async function clickGauge(gauge, node, event) {
  if (!gauge.running) return;
  const p = gaugePoint(gauge, node, event);
  try {
    const answer = await api("/api/click", { gauge: gauge.id, x: p.fx, y: p.fy });
    applyState(answer);
    appendLog(answer.logged);
  } catch (error) {
    showStatus(error.message);
    reload();
  }
}

// The index of the cell of `edges` (ascending, from 0) that holds v.
function cellOf(edges, v) {
  let i = 0;
  while (i + 2 < edges.length && edges[i + 1] <= v) i++;
  return i;
}

// What lies under the pointer, looked up in the server's map of the gauge
// (its mouse-area rule, applied there): the tooltip shown, the area a click
// hits.
function hoverGauge(gauge, node, event) {
  const p = gaugePoint(gauge, node, event);
  const row = cellOf(gauge.hits.y, p.y), column = cellOf(gauge.hits.x, p.x);
  const tooltipArea = gauge.hits.tooltip.length ? gauge.hits.tooltip[row][column] : -1;
  const clickArea = gauge.hits.click.length ? gauge.hits.click[row][column] : -1;
  const tooltip = tooltipArea >= 0 ? gauge.rects[tooltipArea] : null;
  const click = clickArea >= 0 ? gauge.rects[clickArea] : null;
  const tip = $("tooltip");
  tip.textContent = `${gauge.label}` +
    (tooltip ? ` — tooltip ${tooltip.help || tooltip.help_id}` : " — no tooltip") +
    (click ? ` — a click ${click.event ? `sends ${click.event}` : "runs its click function"}` : "");
  tip.dataset.gauge = gauge.id;
  tip.dataset.click = clickArea;
  tip.style.left = `${event.clientX + 14}px`;
  tip.style.top = `${event.clientY + 14}px`;
  tip.hidden = false;
}

// Needle values: one request in flight per needle; the latest value wins.
const needleQueue = new Map();

// `field` is "value", the simulator's, or "reading", the dial's.
function sendNeedle(gauge, index, value, show, field = "value") {
  const key = `${gauge.id}/${index}`;
  const entry = needleQueue.get(key) || { busy: false, next: null };
  needleQueue.set(key, entry);
  entry.next = value;
  if (entry.busy) return;
  document.body.dataset.pending = "1";
  const run = async () => {
    entry.busy = true;
    while (entry.next !== null) {
      const v = entry.next;
      entry.next = null;
      try {
        const answer = await api("/api/needle", { gauge: gauge.id, needle: index, [field]: v });
        show(answer.needle);
        await swapPicture(gauge.id, answer.picture);
      } catch (error) {
        showStatus(error.message);
      }
    }
    entry.busy = false;
    if ([...needleQueue.values()].every((e) => !e.busy)) delete document.body.dataset.pending;
  };
  run();
}

// The new picture replaces the old one once it has loaded, so it never flickers.
function swapPicture(id, url) {
  return new Promise((resolve) => {
    const img = document.querySelector(`.gauge[data-gauge="${id}"] > img`);
    if (!img) return resolve();
    const next = new Image();
    next.onload = () => { img.src = url; resolve(); };
    next.onerror = () => resolve();
    next.src = url;
  });
}

// Across `scale`'s low to high (needle_fields.js, needleScale).
function sweepNeedle(scale, setValue) {
  const start = performance.now();
  const frame = (now) => {
    const t = Math.min(1, (now - start) / (SWEEP_SECONDS * 1000));
    // Up the scale and back down again.
    const phase = t < 0.5 ? t * 2 : 2 - t * 2;
    setValue(scale.low + phase * (scale.high - scale.low));
    if (t < 1) requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

function start() {
  $("overlay").addEventListener("change", (event) => {
    document.body.classList.toggle("overlay", event.target.checked);
  });
  $("sweep-all").addEventListener("click", () => {
    for (const row of document.querySelectorAll(".needle")) row.sweep();
  });
  $("clear-log").addEventListener("click", (event) => {
    event.preventDefault();
    $("log").replaceChildren();
  });
  startResetButton();
  poll();
  setInterval(poll, POLL_INTERVAL_MS);
}

start();
