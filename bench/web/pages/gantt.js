// The program's schedule (schedule.js: [machine, part, start, finish]) as
// a Gantt chart of plotly.js: one bar trace per part.
const parts = [...new Set(schedule.map(row => row[1]))];
const traces = parts.map(part => {
    const rows = schedule.filter(row => row[1] === part);
    return {
        type: 'bar', orientation: 'h', name: `Деталь ${part}`,
        y: rows.map(row => `Станок ${row[0]}`), base: rows.map(row => row[2]),
        x: rows.map(row => row[3] - row[2]),
    };
});
Plotly.newPlot('chart', traces, { barmode: 'overlay', margin: { t: 20 } }, { responsive: true })
    .then(() => { document.documentElement.dataset.paints = 1; });
