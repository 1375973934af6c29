<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>Application</name>
    <message><source>Orlantis Crédit - Versement</source><translation>أورلانتيس - الديون و التسديدات</translation></message>
</context>
</TS>
