// Edit mode of the page of panelhost serve: gauges selected, moved and sized
// on the live panel, and each finished gesture written back into panel.cfg by
// the server (POST /api/edit), which keeps the undo history. Dragging,
// resizing, snapping with its guides and the selection rectangle are
// Moveable's and Selecto's (moveable.js, selecto.js beside this file); what
// this file adds is the panel's side: positions in each window's own units,
// the edits each gesture makes, align and distribute, the properties of the
// selected line, and taking the file's version when it changed on disk.
//
// It reads what panel.js built (`panel`, the nodes of the screen) and hears
// of each rebuild through the "panel-built" event; panel.js asks it, through
// editorDefers(), whether a new reading of the panel is to be shown now.
"use strict";

const SNAP_PX = 5;              // snapping distance, in pixels of the screen
const SMALL_GAUGE_PX = 40;      // a gauge shown smaller than this has corner handles only
const STALE_READING_MS = 5000;  // how long a reading older than the page's last write is passed over
const PARAMETERS_DELAY_MS = 150;
const FIELDS = ["x", "y", "w", "h"];

const edit = {
  on: false,
  history: null,            // the last /api/edits answer, or the history of an edit's answer
  doc: null,                // the /api/panel document the screen was built from
  fields: new Map(),        // gauge id -> its line's parts as panel.cfg writes them now
  selected: [],             // gauge ids, all in one window
  moveable: null,
  selecto: null,
  gesture: false,           // a drag or resize is under way
  reloadWanted: false,      // a new reading came during the gesture
  pressed: false,           // a mouse button is down
  sending: 0,               // edits, undos and redos not answered yet
  queue: Promise.resolve(), // they are sent one after another, in order
  latestDigest: null,       // panel.cfg's digest after the page's latest write
  written: new Set(),       // digests of every state the page wrote
  writtenAt: 0,
  timings: [],              // ms to handle each pointer move of a drag, newest last
  moveAt: null,             // when the latest pointer move came
};

// ---- the panel as the editor sees it

function lineOf(id) {
  return edit.doc.editing.gauges[id];
}

// The window a gauge is in, with its scale: screen pixels per unit.
function placeOf(id) {
  const gauge = panel.gauges[id];
  const line = lineOf(id);
  const index = panel.windows.findIndex((w) => w.section === line.section && w.loaded);
  const win = panel.windows[index];
  const units = edit.doc.editing.windows[index].units;
  return {
    win, index, line,
    node: document.querySelector(`.gauge[data-gauge="${id}"]`),
    windowNode: $(`window-${index}`),
    sx: win.box.width / units.width,
    sy: win.box.height / units.height,
    gauge,
  };
}

// Where a gauge is now, in its window's units: the numbers its line writes,
// the box drawn where it writes none.
function unitsOf(id) {
  const p = placeOf(id);
  const style = p.node.style;
  return {
    x: parseFloat(style.left) / p.sx,
    y: parseFloat(style.top) / p.sy,
    w: parseFloat(style.width) / p.sx,
    h: parseFloat(style.height) / p.sy,
  };
}

function show(id, box) {
  const p = placeOf(id);
  p.node.style.left = `${box.x * p.sx}px`;
  p.node.style.top = `${box.y * p.sy}px`;
  p.node.style.width = `${box.w * p.sx}px`;
  p.node.style.height = `${box.h * p.sy}px`;
}

// A box in whole units, as a line writes it.
function whole(box) {
  return { x: Math.round(box.x), y: Math.round(box.y), w: Math.max(1, Math.round(box.w)), h: Math.max(1, Math.round(box.h)) };
}

function gaugeName(id) {
  const fields = edit.fields.get(id);
  return `${lineOf(id).key} (${fields.module}${fields.gauge === null ? "" : "!" + fields.gauge})`;
}

// ---- edits

// The edits that write `after` for a gauge whose line reads `before`: each
// part that changes, expecting what the line writes now. A size is written
// whole: a line that writes only one of w and h gets the other too, or its
// gauge's aspect would change it.
function editsFor(id, before, after, sized) {
  const fields = edit.fields.get(id);
  const line = lineOf(id);
  const edits = [];
  const changed = (f) => Math.round(after[f]) !== Math.round(before[f]) || (fields[f] === null && sized);
  for (const f of FIELDS) {
    const isSize = f === "w" || f === "h";
    if (!changed(f)) continue;
    if (isSize && !sized) continue;
    edits.push({
      op: "set-gauge-field", section: line.section, key: line.key, field: f,
      expect: fields[f], value: String(Math.round(after[f])),
    });
  }
  return edits;
}

// One post after another; `body` is made when its turn comes (a function),
// so that it can build on the answers to the posts before it.
function sendWork(path, body, label) {
  edit.sending++;
  document.body.dataset.editSending = "1";
  const work = edit.queue.then(async () => {
    const response = await fetch(path, {
      method: "POST", headers: { "Content-Type": "application/json" },
      body: JSON.stringify(typeof body === "function" ? body() : body),
    });
    const answer = await response.json();
    if (answer.history) showHistory(answer.history);
    if (response.ok) {
      if (answer.written) {
        edit.latestDigest = answer.digest;
        edit.written.add(answer.digest);
        edit.writtenAt = performance.now();
      }
      for (const line of answer.lines || []) takeLine(line);
      showNotice(answer.history && answer.history.notice);
      return answer;
    }
    // Refused: the file is not as the page shows it (changed on disk), or
    // the edit cannot be written. Either way the page shows the file as it is.
    edit.latestDigest = null;
    showNotice(answer.conflict
      ? `Not written: panel.cfg was changed on disk. ${answer.error}. The page shows the file as it is now.`
      : `${label ? `${label}: ` : ""}${answer.error}`);
    reload();
    return null;
  }).catch((error) => {
    showNotice(`cannot reach panelhost: ${error.message}`);
  }).finally(() => {
    if (--edit.sending === 0) delete document.body.dataset.editSending;
  });
  edit.queue = work;
  return work;
}

// A gesture's edits, each expecting the value of its field as the page
// knows it when the edit is sent: after the answers to the edits sent before
// it (a key held down sends a nudge before the last is written), not when
// the gesture was made.
function sendEdits(label, edits) {
  if (!edits.length) return;
  sendWork("/api/edit", () => ({
    label, digest: edit.latestDigest || edit.doc.report.digest,
    edits: edits.map((e) => ({ ...e, expect: fieldsOfLine(e.section, e.key)?.[e.field] ?? e.expect })),
  }), label);
}

function gaugeOfLine(section, key) {
  return edit.doc.editing.gauges.findIndex((g) => g.section === section && g.key === key);
}

function fieldsOfLine(section, key) {
  const id = gaugeOfLine(section, key);
  return id < 0 ? null : edit.fields.get(id);
}

// A line as the server wrote it: its parts, and its gauge drawn there.
function takeLine(line) {
  const id = gaugeOfLine(line.section, line.key);
  if (id < 0) return;
  edit.fields.set(id, line.fields);
  // Edits sent after this one have the gauge where the page shows it.
  if (edit.sending > 1) return;
  const box = unitsOf(id);
  const f = line.fields;
  show(id, {
    x: Number(f.x), y: Number(f.y),
    w: f.w === null ? box.w : Number(f.w), h: f.h === null ? box.h : Number(f.h),
  });
  if (edit.selected.includes(id)) {
    edit.moveable?.updateRect();
    showProperties();
  }
}

// ---- selection

function select(ids) {
  // One window at a time: its units are the selection's.
  const first = ids.length ? lineOf(ids[0]).section : null;
  edit.selected = ids.filter((id) => lineOf(id).section === first);
  for (const node of document.querySelectorAll(".gauge.selected")) node.classList.remove("selected");
  for (const id of edit.selected) placeOf(id).node.classList.add("selected");
  retarget();
  showProperties();
}

function selectedNodes() {
  return edit.selected.map((id) => placeOf(id).node);
}

// ---- gestures: Moveable does the pointer work, the editor the units

// Moveable is made once per build of the screen, and follows the selection.
function attachMoveable() {
  edit.moveable?.destroy();
  edit.moveable = null;
  if (!edit.on) return;
  const moveable = new Moveable($("screen"), {
    target: null,
    draggable: true,
    resizable: true,
    keepRatio: false,
    origin: false,
    snappable: true,
    snapThreshold: SNAP_PX,
    snapDirections: { left: true, top: true, right: true, bottom: true, center: true, middle: true },
    elementSnapDirections: { left: true, top: true, right: true, bottom: true, center: true, middle: true },
    isDisplaySnapDigit: false,
    snapGap: false,
  });
  const start = new Map();
  const begin = () => {
    edit.gesture = true;
    start.clear();
    for (const id of edit.selected) start.set(id, unitsOf(id));
  };
  // A target's new place from Moveable's pixels, in whole units.
  const moveTo = (target, left, top, size) => {
    const id = Number(target.dataset.gauge);
    const q = placeOf(id);
    const box = unitsOf(id);
    box.x = Math.round(left / q.sx);
    box.y = Math.round(top / q.sy);
    if (size) {
      box.w = Math.max(1, Math.round(size[0] / q.sx));
      box.h = Math.max(1, Math.round(size[1] / q.sy));
    }
    show(id, box);
    return { id, box };
  };
  const finish = (label, sized) => {
    edit.gesture = false;
    hideReadout();
    const edits = [];
    for (const id of edit.selected) {
      if (start.has(id)) edits.push(...editsFor(id, start.get(id), unitsOf(id), sized));
    }
    sendEdits(label, edits);
    showProperties();
    if (edit.reloadWanted) {
      edit.reloadWanted = false;
      reload();
    }
  };
  // How long the page takes over one pointer move: from the first listener
  // that hears it (moveAt) to the end of its handling here, Moveable's
  // snapping included.
  const timed = (event, work) => {
    work();
    if (edit.moveAt !== null) edit.timings.push(performance.now() - edit.moveAt);
    if (edit.timings.length > 2000) edit.timings.splice(0, 1000);
  };
  const moveLabel = () => edit.selected.length === 1 ? `move ${lineOf(edit.selected[0]).key}` : `move ${edit.selected.length} gauges`;
  moveable
    .on("dragStart", begin)
    .on("drag", (e) => timed(e, () => {
      const { id, box } = moveTo(e.target, e.left, e.top);
      if (e.dist[0] || e.dist[1]) showReadout(e.inputEvent, box, id);
    }))
    .on("dragEnd", () => finish(moveLabel(), false))
    .on("dragGroupStart", begin)
    .on("dragGroup", (e) => timed(e, () => {
      let last = null;
      for (const ev of e.events) last = moveTo(ev.target, ev.left, ev.top);
      if (last && (e.dist[0] || e.dist[1])) showReadout(e.inputEvent, last.box, last.id);
    }))
    .on("dragGroupEnd", () => finish(moveLabel(), false))
    .on("resizeStart", (e) => {
      begin();
      e.setMin([1, 1]);
    })
    .on("resize", (e) => timed(e, () => {
      const { id, box } = moveTo(e.target, e.drag.left, e.drag.top, [e.width, e.height]);
      showReadout(e.inputEvent, box, id);
    }))
    .on("resizeEnd", () => finish(`size ${lineOf(edit.selected[0]).key}`, true));
  edit.moveable = moveable;
}

// The handles on the selection; its window's edges and other gauges to snap to.
function retarget() {
  const moveable = edit.moveable;
  if (!moveable) return;
  if (!edit.selected.length) {
    moveable.target = null;
    return;
  }
  const p = placeOf(edit.selected[0]);
  const others = [...p.windowNode.querySelectorAll(".gauge")].filter((n) => !n.classList.contains("selected"));
  moveable.elementGuidelines = [p.windowNode, ...others];
  moveable.resizable = edit.selected.length === 1;
  // Handles at the corners alone on a small gauge, whose eight would hide it.
  const shown = p.node.getBoundingClientRect();
  moveable.renderDirections = Math.min(shown.width, shown.height) < SMALL_GAUGE_PX
    ? ["nw", "ne", "sw", "se"] : ["nw", "n", "ne", "w", "e", "sw", "s", "se"];
  moveable.keepRatio = edit.shift === true;
  moveable.target = edit.selected.length === 1 ? p.node : selectedNodes();
}

function showReadout(input, box, id) {
  const readout = $("edit-readout");
  if (!input) return;
  const b = whole(box);
  readout.textContent = `${lineOf(id).key}  x ${b.x}  y ${b.y}  w ${b.w}  h ${b.h}`;
  // The properties follow the gauge dragged.
  if (edit.selected.length === 1 && edit.selected[0] === id)
    for (const input of $("edit-properties").querySelectorAll("input[data-field]"))
      input.value = b[input.dataset.field];
  readout.style.left = `${input.clientX + 16}px`;
  readout.style.top = `${input.clientY + 16}px`;
  readout.hidden = false;
}

function hideReadout() {
  $("edit-readout").hidden = true;
}

// Arrow keys: one unit of the window's own, ten with Shift; each press one step.
function nudge(dx, dy) {
  if (!edit.selected.length) return;
  const edits = [];
  for (const id of edit.selected) {
    const before = unitsOf(id);
    const after = { ...before, x: Math.round(before.x) + dx, y: Math.round(before.y) + dy };
    show(id, after);
    edits.push(...editsFor(id, before, after, false));
  }
  edit.moveable?.updateRect();
  sendEdits(edit.selected.length === 1 ? `nudge ${lineOf(edit.selected[0]).key}` : `nudge ${edit.selected.length} gauges`, edits);
  showProperties();
}

// Align the selection's edges or centres on the selection's own bounds, or
// spread its gauges with equal gaps between them.
const ARRANGEMENTS = {
  left: (boxes, b) => boxes.map((x) => ({ ...x, x: b.left })),
  centre: (boxes, b) => boxes.map((x) => ({ ...x, x: (b.left + b.right) / 2 - x.w / 2 })),
  right: (boxes, b) => boxes.map((x) => ({ ...x, x: b.right - x.w })),
  top: (boxes, b) => boxes.map((x) => ({ ...x, y: b.top })),
  middle: (boxes, b) => boxes.map((x) => ({ ...x, y: (b.top + b.bottom) / 2 - x.h / 2 })),
  bottom: (boxes, b) => boxes.map((x) => ({ ...x, y: b.bottom - x.h })),
  across: (boxes) => spread(boxes, "x", "w"),
  down: (boxes) => spread(boxes, "y", "h"),
};

function spread(boxes, at, size) {
  const order = boxes.map((b, i) => i).sort((i, j) => boxes[i][at] - boxes[j][at]);
  const first = boxes[order[0]], last = boxes[order[order.length - 1]];
  const room = last[at] + last[size] - first[at] - order.reduce((sum, i) => sum + boxes[i][size], 0);
  const gap = room / (order.length - 1);
  const out = boxes.map((b) => ({ ...b }));
  let next = first[at];
  for (const i of order) {
    out[i][at] = next;
    next += boxes[i][size] + gap;
  }
  return out;
}

function arrange(how) {
  const ids = edit.selected;
  if (ids.length < (how === "across" || how === "down" ? 3 : 2)) return;
  const boxes = ids.map(unitsOf);
  const bounds = {
    left: Math.min(...boxes.map((b) => b.x)), right: Math.max(...boxes.map((b) => b.x + b.w)),
    top: Math.min(...boxes.map((b) => b.y)), bottom: Math.max(...boxes.map((b) => b.y + b.h)),
  };
  const after = ARRANGEMENTS[how](boxes, bounds);
  const edits = [];
  ids.forEach((id, i) => {
    const placed = { ...after[i], x: Math.round(after[i].x), y: Math.round(after[i].y) };
    show(id, placed);
    edits.push(...editsFor(id, boxes[i], placed, false));
  });
  edit.moveable?.updateRect();
  sendEdits(`${how === "across" || how === "down" ? "distribute" : "align"} ${ids.length} gauges ${how}`, edits);
  showProperties();
}

// ---- the properties of the selected line

let parametersTimer = null;

function showProperties() {
  const box = $("edit-properties");
  box.replaceChildren();
  const ids = edit.selected;
  if (!ids.length) {
    box.append(element("p", { class: "hint", text: "Click a gauge to select it; Shift adds to the selection; drag on a window to select several." }));
    return;
  }
  if (ids.length > 1) {
    box.append(element("p", { text: `${ids.length} gauges of ${lineOf(ids[0]).section} selected` }));
    return;
  }
  const id = ids[0];
  const fields = edit.fields.get(id);
  const shown = whole(unitsOf(id));
  box.append(element("h3", { text: `${lineOf(id).section} ${lineOf(id).key}: ${fields.module}${fields.gauge === null ? "" : "!" + fields.gauge}` }));
  const grid = element("div", { class: "edit-fields" });
  for (const f of FIELDS) {
    const input = element("input", { type: "number", step: 1, value: shown[f], name: f });
    input.dataset.field = f;
    if (fields[f] === null) input.title = `not written in the line: ${f === "w" || f === "h" ? "the gauge's drawn size" : ""}`;
    input.addEventListener("change", () => {
      const value = Number(input.value);
      if (!Number.isFinite(value)) return;
      const before = unitsOf(id);
      const after = { ...before, [f]: Math.round(value) };
      show(id, after);
      edit.moveable?.updateRect();
      sendEdits(`set ${lineOf(id).key} ${f}`, editsFor(id, before, after, f === "w" || f === "h"));
    });
    grid.append(element("label", { text: f }), input);
  }
  box.append(grid);
  const parameters = element("input", { type: "text", id: "edit-parameters", value: fields.parameters ?? "", spellcheck: false });
  const reading = element("div", { id: "edit-reading" });
  parameters.addEventListener("input", () => {
    clearTimeout(parametersTimer);
    parametersTimer = setTimeout(() => readParameters(id, parameters.value, reading), PARAMETERS_DELAY_MS);
  });
  parameters.addEventListener("change", () => {
    const value = parameters.value.trim();
    if (value === (fields.parameters ?? "")) return;
    sendEdits(`set ${lineOf(id).key} parameters`, [{
      op: "set-gauge-field", section: lineOf(id).section, key: lineOf(id).key, field: "parameters",
      expect: fields.parameters, value,
    }]);
  });
  box.append(element("label", { class: "edit-parameters", text: "parameters" }, parameters), reading);
  readParameters(id, parameters.value, reading);
  const findings = panel.gauges[id].findings;
  const list = element("ul", { class: "edit-findings" });
  for (const f of findings) list.append(element("li", { class: f.severity, text: findingText(f) }));
  if (!findings.length) list.append(element("li", { text: "No finding on this line." }));
  box.append(list);
}

// What the gauge's own code makes of the string, as the designer types it.
async function readParameters(id, text, into) {
  const gauge = panel.gauges[id];
  if (!gauge.running) {
    into.replaceChildren(element("p", { class: "hint", text: "This gauge does not run here." }));
    return;
  }
  if (edit.doc.report.gauges[id].layout !== 800) {
    into.replaceChildren(element("p", { class: "hint", text: "The host hands parameter strings to layout-800 gauges only." }));
    return;
  }
  try {
    const response = await fetch("/api/parameters", {
      method: "POST", headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ gauge: id, parameters: text }),
    });
    const answer = await response.json();
    // The panel is being read anew: the reading after it asks again.
    if (response.status === 503) return;
    if (!response.ok) {
      into.replaceChildren(element("p", { class: "hint", text: answer.error }));
      return;
    }
    const done = element("dl", { class: "edit-done" });
    for (const line of answer.done) done.append(element("dt", { text: line.label }), element("dd", { text: line.text }));
    const warnings = element("ul", { class: "edit-warnings" });
    for (const w of answer.warnings)
      warnings.append(element("li", { class: "warning", text: `column ${w.column + 1}: ${w.message}` }));
    into.replaceChildren(done, warnings);
    into.dataset.parameters = answer.parameters;
  } catch (error) {
    into.replaceChildren(element("p", { class: "hint", text: error.message }));
  }
}

// ---- history, notices, the diff

function showHistory(history) {
  edit.history = history;
  const undo = $("edit-undo"), redo = $("edit-redo");
  undo.disabled = !history.undo.length;
  redo.disabled = !history.redo.length;
  undo.title = history.undo.length ? `Undo ${history.undo[0]} (Ctrl+Z)` : "Nothing to undo";
  redo.title = history.redo.length ? `Redo ${history.redo[0]} (Ctrl+Shift+Z)` : "Nothing to redo";
  $("edit-changes").disabled = !history.writes.length;
  $("edit-changes").textContent = `changes written (${history.writes.length})`;
  const toggle = $("edit-mode");
  toggle.disabled = !history.editable || !librariesLoaded();
  const label = $("edit-mode-label");
  label.title = history.editable ? "Place and size gauges; each change is written into panel.cfg" : history.read_only;
  $("edit-read-only").hidden = history.editable;
  $("edit-read-only").textContent = history.editable ? "" : `Read-only: ${history.read_only}`;
  if (!history.editable && edit.on) setEditing(false);
}

function showNotice(text) {
  const notice = $("edit-notice");
  notice.hidden = !text;
  notice.textContent = text || "";
}

function showChanges() {
  const writes = edit.history ? edit.history.writes : [];
  // Each line in its own colour: a write's heading, lines taken away, lines put in.
  const text = writes.map((w) => `# ${w.sequence} ${w.kind}: ${w.label}\n${w.diff}`).join("\n");
  const kindOf = (line) => line.startsWith("# ") ? "write" : line.startsWith("---") || line.startsWith("+++") ||
    line.startsWith("@@") ? "where" : line.startsWith("-") ? "taken" : line.startsWith("+") ? "put" : "same";
  $("edit-diff-text").replaceChildren(...text.split("\n").map((line) =>
    element("span", { class: `diff-${kindOf(line)}`, text: line + "\n" })));
  $("edit-diff").showModal();
}

async function refreshHistory() {
  try {
    const response = await fetch("/api/edits");
    if (response.ok) showHistory(await response.json());
  } catch (error) {
    // The next rebuild asks again.
  }
}

// ---- edit mode on and off

function librariesLoaded() {
  return typeof Moveable !== "undefined" && typeof Selecto !== "undefined";
}

function setEditing(on) {
  edit.on = on;
  $("edit-mode").checked = on;
  document.body.classList.toggle("editing", on);
  $("edit-panel").hidden = !on;
  edit.selecto?.destroy();
  edit.selecto = null;
  attachMoveable();
  if (on) attachSelecto();
  select(on ? edit.selected : []);
}

function attachSelecto() {
  const selecto = new Selecto({
    container: $("screen"),
    dragContainer: $("screen"),
    selectableTargets: [".window:not([hidden]) .gauge"],
    selectByClick: true,
    selectFromInside: false,
    toggleContinueSelect: ["shift"],
    hitRate: 0,
    ratio: 0,
  });
  selecto.on("dragStart", (e) => {
    const target = e.inputEvent.target;
    if (edit.moveable && (edit.moveable.isMoveableElement(target) ||
        edit.selected.some((id) => placeOf(id).node.contains(target))))
      e.stop();
  });
  selecto.on("selectEnd", (e) => {
    // The keys go to the screen's gauges now, not to a field left focused.
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    select(e.selected.map((node) => Number(node.dataset.gauge)));
    // A press on a gauge not yet selected goes on as its drag.
    if (e.isDragStart && edit.moveable) {
      e.inputEvent.preventDefault();
      const moveable = edit.moveable;
      // Unless the button is up again by the time the handles are there:
      // a click selects, and leaves no drag going on.
      moveable.waitToChangeTarget().then(() => {
        if (edit.pressed && moveable === edit.moveable) moveable.dragStart(e.inputEvent);
      });
    }
  });
  edit.selecto = selecto;
}

// ---- what panel.js asks and tells

// Whether a new reading of the panel waits: during a gesture (it is shown
// when the gesture ends), and while it is older than the page's own latest
// write (the reading for that write comes next).
function editorDefers(doc) {
  if (edit.gesture) {
    edit.reloadWanted = true;
    return true;
  }
  const digest = doc.report.digest;
  if (edit.latestDigest && digest !== edit.latestDigest && edit.written.has(digest) &&
      performance.now() - edit.writtenAt < STALE_READING_MS)
    return true;
  if (digest === edit.latestDigest) edit.latestDigest = null;
  return false;
}

window.addEventListener("panel-built", (event) => {
  const doc = event.detail;
  document.body.dataset.digest = doc.report.digest;
  const keep = edit.doc ? edit.selected.map((id) => lineOf(id)) : [];
  edit.doc = doc;
  edit.fields = new Map(doc.editing.gauges.map((g, id) => [id, g.fields]));
  const ids = [];
  for (const line of keep) {
    const id = doc.editing.gauges.findIndex((g) => g.section === line.section && g.key === line.key);
    if (id >= 0 && document.querySelector(`.gauge[data-gauge="${id}"]`)) ids.push(id);
  }
  for (const [id, g] of doc.editing.gauges.entries()) {
    const node = document.querySelector(`.gauge[data-gauge="${id}"]`);
    if (node) {
      node.dataset.section = g.section;
      node.dataset.key = g.key;
    }
  }
  if (edit.on) {
    edit.selecto?.destroy();
    attachMoveable();
    attachSelecto();
  }
  select(ids);
  refreshHistory();
});

function startEditor() {
  $("edit-mode").addEventListener("change", (event) => setEditing(event.target.checked));
  $("edit-undo").addEventListener("click", () => sendWork("/api/undo", {}, "undo"));
  $("edit-redo").addEventListener("click", () => sendWork("/api/redo", {}, "redo"));
  $("edit-changes").addEventListener("click", showChanges);
  $("edit-diff-close").addEventListener("click", () => $("edit-diff").close());
  for (const button of document.querySelectorAll("[data-arrange]"))
    button.addEventListener("click", () => arrange(button.dataset.arrange));
  window.addEventListener("mousemove", () => { edit.moveAt = performance.now(); }, true);
  document.addEventListener("mousedown", () => { edit.pressed = true; }, true);
  window.addEventListener("mouseup", () => { edit.pressed = false; }, true);
  // In edit mode a click selects; it does not run the gauge.
  $("screen").addEventListener("click", (event) => {
    if (edit.on) event.stopPropagation();
  }, true);
  const arrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  document.addEventListener("keydown", (event) => {
    edit.shift = event.shiftKey;
    if (edit.moveable) {
      edit.moveable.keepRatio = event.shiftKey;
      edit.moveable.snappable = !(event.ctrlKey || event.metaKey);
    }
    // Keys typed into a field are the field's.
    if (!edit.on || event.target.closest("input[type=text], input[type=number], textarea, select")) return;
    const key = event.key.toLowerCase();
    if ((event.ctrlKey || event.metaKey) && key === "z") {
      event.preventDefault();
      sendWork(event.shiftKey ? "/api/redo" : "/api/undo", {}, event.shiftKey ? "redo" : "undo");
    } else if ((event.ctrlKey || event.metaKey) && key === "y") {
      event.preventDefault();
      sendWork("/api/redo", {}, "redo");
    } else if (arrows[event.key]) {
      event.preventDefault();
      const step = event.shiftKey ? 10 : 1;
      nudge(arrows[event.key][0] * step, arrows[event.key][1] * step);
    } else if (event.key === "Escape") {
      select([]);
    }
  });
  document.addEventListener("keyup", (event) => {
    edit.shift = event.shiftKey;
    if (edit.moveable) {
      edit.moveable.keepRatio = event.shiftKey;
      edit.moveable.snappable = !(event.ctrlKey || event.metaKey);
    }
  });
  if (!librariesLoaded()) {
    $("edit-mode").disabled = true;
    $("edit-mode-label").title = "Edit mode needs moveable.js and selecto.js beside the page; the build puts them there";
  }
}

startEditor();
