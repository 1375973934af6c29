<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TFentete</name>
    <message><source>Langue des impressions</source><translation>لغة الطباعة</translation></message>
    <message><source>Comme avant : bons en arabe, listes dans la langue de l'interface</source><translation>كما كانت : الوصولات بالعربية، القوائم بلغة الواجهة</translation></message>
    <message><source>Français</source><translation>الفرنسية</translation></message>
    <message><source>Arabe</source><translation>العربية</translation></message>
    <message><source>Entete de l'entreprise</source><translation>رأسية المؤسسة</translation></message>
    <message><source>N°</source><translation>الرقم</translation></message>
    <message><source>Raison sociale</source><translation>الاسم التجاري</translation></message>
    <message><source>Libellé 2</source><translation>التسمية 2</translation></message>
    <message><source>Adresse</source><translation>العنوان</translation></message>
    <message><source>Téléphone 1</source><translation>الهاتف 1</translation></message>
    <message><source>Téléphone 2</source><translation>الهاتف 2</translation></message>
    <message><source>Fax</source><translation>الفاكس</translation></message>
    <message><source>Wilaya</source><translation>الولاية</translation></message>
    <message><source>R. C</source><translation>السجل التجاري</translation></message>
    <message><source>I. F</source><translation>رقم التعريف الجبائي</translation></message>
    <message><source>NIS</source><translation>رقم التعريف الإحصائي</translation></message>
    <message><source>ART</source><translation>رقم المادة</translation></message>
    <message><source>Responsable</source><translation>المسؤول</translation></message>
    <message><source>Signature</source><translation>الإمضاء</translation></message>
    <message><source>Observation</source><translation>الملاحظة</translation></message>
    <message><source>Nouveau</source><translation>جديد</translation></message>
    <message><source>Modifier</source><translation>تعديل</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Quitter</source><translation>خروج</translation></message>
    <message><source>Aucune entête</source><translation>لا توجد رأسية</translation></message>
</context>
</TS>
