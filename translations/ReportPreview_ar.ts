<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>ReportPreview</name>
    <message><source>Imprimer</source><translation>طباعة</translation></message>
    <message><source>Mise en page</source><translation>إعداد الصفحة</translation></message>
    <message><source>PDF</source><translation>PDF</translation></message>
    <message><source>Zoom -</source><translation>تصغير</translation></message>
    <message><source>Zoom +</source><translation>تكبير</translation></message>
    <message><source>Pages : %1</source><translation>الصفحات : %1</translation></message>
    <message><source>Fermer</source><translation>إغلاق</translation></message>
    <message><source>Ticket de Caisse ( 6 cm )</source><translation>تذكرة الصندوق ( 6 سم )</translation></message>
    <message><source>Ticket de Caisse ( 8 cm )</source><translation>تذكرة الصندوق ( 8 سم )</translation></message>
    <message><source>Bon de Crédit A6</source><translation>وصل دين A6</translation></message>
    <message><source>Bon de Crédit A5</source><translation>وصل دين A5</translation></message>
    <message><source>Bon de Versement A6</source><translation>وصل تسديد A6</translation></message>
    <message><source>Bon de Versement A5</source><translation>وصل تسديد A5</translation></message>
    <message><source>Mouvement Client</source><translation>كشف حساب</translation></message>
    <message><source>Du</source><translation>من</translation></message>
    <message><source>Au</source><translation>إلى</translation></message>
    <message><source>Filtrage</source><translation>تصفية</translation></message>
</context>
</TS>
