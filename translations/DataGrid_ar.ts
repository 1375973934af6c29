<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>DataGrid</name>
    <message>
        <source>Exporter…</source>
        <translation>تصدير…</translation>
    </message>
</context>
</TS>
