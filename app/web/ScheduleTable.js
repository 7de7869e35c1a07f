// The chart's operations for screen readers, as a table beside the chart
// (its name is its aria-label: a caption would show beside a hidden table).
// Its header comes from the C++ side (ScheduleColumns), its rows from the
// program after each paint that may show new data.
'use strict';

(() => {
  const page = ProgramPage;
  const table = document.getElementById('schedule');
  const rows = table.querySelector('tbody');
  let shown = '';

  const header = table.querySelector('thead tr');
  for (const column of ScheduleColumns) {
    const cell = header.appendChild(document.createElement('th'));
    cell.scope = 'col';
    cell.textContent = column;
  }

  page.watchContent(() => {
    const text = page.programText('_QuorindelScheduleRows');
    if (text === null || text === shown)
      return;
    shown = text;
    const body = document.createDocumentFragment();
    for (const line of text.split('\n').filter(Boolean)) {
      const row = document.createElement('tr');
      for (const cell of line.split('\t'))
        row.appendChild(document.createElement('td')).textContent = cell;
      body.appendChild(row);
    }
    rows.replaceChildren(body);
  });
})();
